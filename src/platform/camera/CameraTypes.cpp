// Content registration of the camera module.
#include "platform/camera/CameraTypes.h"

#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"

namespace engine {

void RegisterCameraTypes(Registry& registry) {
    registry.AddComponentType<VirtualCamera>("VirtualCamera");
    registry.AddComponentType<CameraBlender>("CameraBlender");
}

}  // namespace engine
