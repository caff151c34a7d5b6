// HealthBarLookAtCamera: the billboard turn toward the main camera.
#include "ui/hud/HealthBarLookAtCamera.h"

#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace game {

void HealthBarLookAtCamera::Update() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 toCamera = engine::Normalized(camera->transform().position() - transform().position());
    transform().SetRotation(engine::LookRotation(toCamera));
}

}  // namespace game
