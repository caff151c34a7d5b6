// Content types of the camera module.
#pragma once

#include "platform/scene/Registry.h"

namespace engine {

/// Registers VirtualCamera and CameraBlender.
void RegisterCameraTypes(Registry& registry);

}  // namespace engine
