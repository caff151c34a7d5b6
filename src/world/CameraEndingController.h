// CameraEndingController: an ending shot, started when its camera object is switched on: the boss
// seen from above and behind its centre, or the hostage followed for a while and then the boss.
#pragma once

#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "world/HostageCameraTarget.h"

namespace game {

class BossBehavior;

enum class CameraEndingType { HostageView = 0, BossView = 1 };

class CameraEndingController : public engine::Component {
public:
    CameraEndingType cameraEndingType = CameraEndingType::BossView;
    engine::Ref<IHostageCameraTarget> hostageController;
    engine::Ref<BossBehavior> bossBehavior;
    engine::Ref<engine::VirtualCamera> cameraVirual;
    engine::Ref<engine::CameraBlender> brainCamera;
    engine::Vec3 offSet{0.0f};

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;

private:
    void BossShot();
    engine::Routine HostageShot();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::CameraEndingType, "HostageView", "BossView");
