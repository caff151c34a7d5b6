// ScenePreLoader: the held-back load and its release.
#include "ui/menu/ScenePreLoader.h"

#include "platform/scene/Methods.h"
#include "platform/scene/Scene.h"

namespace game {

void ScenePreLoader::Methods(engine::MethodTable& m) {
    m("PlayButtonClicked", &ScenePreLoader::PlayButtonClicked);
}

void ScenePreLoader::Start() {
    loadingOperation = engine::Scene::LoadSceneAsync(kPlaySceneName);
    // Set before the load can finish, so the play scene stays held until Update releases it.
    if (loadingOperation) loadingOperation->allowActivation = false;
}

void ScenePreLoader::Update() {
    engine::SceneLoadOperation* load = loadingOperation.get();
    // A press before progress reaches 0.9 is kept in canLoadScene and takes effect on a later
    // frame.
    if (canLoadScene && load && load->progress() >= kReadyProgress) load->allowActivation = true;
}

}  // namespace game
