// GorvathFeedBack: the charge-up and release feedbacks that the boss's clip events ask for.
#pragma once

#include "platform/effects/EffectSequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class GorvathFeedBack : public engine::Component {
public:
    engine::Ref<engine::EffectSequence> accumulation_FB, release_FB;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void OnEnable() override;

    void AccumulationFB();
    void ReleaseFB();
    /// onBossGetHit: a broken or ended grab cuts a charge short.
    void StopFeedback();
};

}  // namespace game
