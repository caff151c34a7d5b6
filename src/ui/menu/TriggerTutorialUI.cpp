// TriggerTutorialUI: nothing reads its result yet; it only keeps the visibility time.
#include "ui/menu/TriggerTutorialUI.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace game {

void TriggerTutorialUI::Fields(engine::FieldVisitor& v) {
    v("objectToCheck", objectToCheck);
}

void TriggerTutorialUI::Start() {
    meshRenderer = object().GetComponent<engine::MeshRenderer>();
}

void TriggerTutorialUI::Update() {
    isVisible = IsObjectVisible(objectToCheck.get());
    // Only unbroken visibility counts: one frame out of view clears both the time and the result.
    if (!isVisible) {
        visibleTime = 0;
        isVisibleForNSeconds = false;
        return;
    }
    visibleTime += engine::Time::deltaTime();
    engine::MeshRenderer* renderer = meshRenderer.get();
    // A disabled renderer holds the result back while the time keeps running; without a renderer,
    // time alone decides.
    if (visibleTime >= kVisibleSeconds && (!renderer || renderer->enabled())) isVisibleForNSeconds = true;
}

bool TriggerTutorialUI::IsObjectVisible(engine::SceneObject* obj) {
    engine::Camera* camera = engine::Camera::Main();
    if (!obj || !camera) return false;
    screenPoint = camera->WorldToViewportPoint(obj->transform().position());
    // Only the object's position is tested, not its extent. The z test rejects points behind the
    // camera, whose x and y can still fall between 0 and 1.
    return screenPoint.z > 0 && screenPoint.x > 0 && screenPoint.x < 1 && screenPoint.y > 0 &&
           screenPoint.y < 1;
}

}  // namespace game
