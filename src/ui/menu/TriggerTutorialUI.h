// TriggerTutorialUI: measures how long an object has stayed in the main camera's view.
#pragma once

#include "platform/math/Types.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class TriggerTutorialUI : public engine::Component {
public:
    static constexpr float kVisibleSeconds = 4.0f;

    engine::Ref<engine::SceneObject> objectToCheck;
    bool isVisibleForNSeconds = false;
    float visibleTime = 0;  // game seconds
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Vec3 screenPoint{0.0f};
    bool isVisible = false;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// In front of the main camera and strictly inside its viewport.
    bool IsObjectVisible(engine::SceneObject* obj);
    void FocusUI() {}
};

}  // namespace game
