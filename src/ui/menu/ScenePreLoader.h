// ScenePreLoader: loads the play scene in the background from the menu's first frame and holds its
// activation until the hub allows it.
#pragma once

#include <memory>

#include "core/Singleton.h"

namespace engine {
class SceneLoadOperation;
}

namespace game {

class ScenePreLoader : public Singleton<ScenePreLoader> {
public:
    static constexpr const char* kPlaySceneName = "Main Play Scene";
    /// The progress at which a held-back load waits for activation.
    static constexpr float kReadyProgress = 0.9f;

    std::shared_ptr<engine::SceneLoadOperation> loadingOperation;
    bool canLoadScene = false;

    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void Update() override;

    void PlayButtonClicked() { canLoadScene = true; }
};

}  // namespace game
