// CameraViewController: scene data of preset camera poses for the player's follow camera; kept
// for content, no behaviour reads it.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/camera/VirtualCamera.h"

namespace game {

class CameraViewController : public Singleton<CameraViewController> {
public:
    std::vector<engine::Vec3> camera_Positions;
    std::vector<engine::Vec3> camera_Rotations;
    engine::Ref<engine::VirtualCamera> playerMainFollowCamera;
    int currentCameraIndex = 0;
    std::vector<int> cameraChange_NumberIndex;

    void Fields(engine::FieldVisitor& v) override {
        v("camera_Positions", camera_Positions);
        v("camera_Rotations", camera_Rotations);
        v("playerMainFollowCamera", playerMainFollowCamera);
        v("currentCameraIndex", currentCameraIndex);
        v("cameraChange_NumberIndex", cameraChange_NumberIndex);
    }
};

}  // namespace game
