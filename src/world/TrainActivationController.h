// TrainActivationController: the train the green hand cube starts: its cars run along their paths
// under a camera shot, then blow up one after another, each hurting the boss.
#pragma once

#include <vector>

#include "platform/camera/VirtualCamera.h"
#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/spline/Spline.h"

namespace game {

class TrainActivationController : public engine::Component {
public:
    static constexpr float kCarDamage = 1000;
    static constexpr float kShotSeconds = 3;
    static constexpr float kShotBlend = 1.5f;

    engine::Ref<engine::VirtualCamera> cameraTrigger;
    engine::Ref<engine::SceneObject> parentObject;
    std::vector<engine::Ref<engine::SplineFollower>> train;
    engine::Ref<engine::EffectSequence> activated_FB;
    engine::Ref<engine::EffectSequence> explosion_FB;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void OnEnable() override;

    /// onGreenHandActivated: the cars start along their paths and the run begins.
    void ActiveTrainMotion();

private:
    engine::Routine Run();
};

}  // namespace game
