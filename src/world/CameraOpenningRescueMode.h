// CameraOpenningRescueMode: the hostage-and-boss opening. A widening shot of the hostage (left out
// when the level has none), then a shot of the boss; reports the opening done and switches itself off.
#pragma once

#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "world/HostageCameraTarget.h"

namespace game {

class BossBehavior;

class CameraOpenningRescueMode : public engine::Component {
public:
    engine::Ref<engine::CameraBlender> brainCamera;
    engine::Ref<engine::VirtualCamera> camera_1;
    engine::Ref<engine::VirtualCamera> camera_2;
    float scene1_Duration = 4;
    float scene2_Duration = 4;
    engine::Ref<BossBehavior> bossBehavior;
    engine::Ref<IHostageCameraTarget> hostage;
    float elapsedTime = 0;
    float max_FOV = 45;
    float min_FOV = 5;
    float FOV_ChangeSpeed = 4;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;

private:
    engine::Routine Sequence();
};

}  // namespace game
