// The main camera's blender, which every camera shot sets its default blend on before a switch.
#pragma once

#include "platform/camera/CameraBlender.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace game {

/// The blender on the main camera's object, or null when there is no main camera or it has none.
inline engine::CameraBlender* FindMainCameraBlender() {
    engine::Camera* main = engine::Camera::Main();
    return main ? main->object().GetComponent<engine::CameraBlender>() : nullptr;
}

}  // namespace game
