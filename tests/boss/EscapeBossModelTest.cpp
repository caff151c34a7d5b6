// The escape boss's crest, on the escape boss as levels spawn it: named cross-fades, heavy hits, and
// stillness while the boss is frozen and after it died.
#include <gtest/gtest.h>

#include "boss/BossFixture.h"
#include "boss/MurkvaleEscapeAnimationAndSoundController.h"
#include "platform/anim/Animator.h"

namespace bosstest {
namespace {

class EscapeBossCrest : public BossFixture {
protected:
    void SetUp() override {
        bossTemplate = "bosses/murkvale";
        Build();
        crest = Part("Crest");
        controller = crest->GetComponent<game::MurkvaleEscapeAnimationAndSoundController>();
        animator = crest->GetComponent<engine::Animator>();
        harness.engine().System<engine::EffectSystem>().ClearLog();
    }
    std::string State() {
        harness.Frame();
        return animator->currentState();
    }
    /// Plays of the crest's own feedbacks (footsteps, attacks, roar) since the log was cleared.
    int CrestSounds() {
        return Plays("FX_CrestWalk") + Plays("FX_CrestAttack1") + Plays("FX_CrestAttack2") +
               Plays("FX_CrestRoar");
    }

    engine::SceneObject* crest = nullptr;
    game::MurkvaleEscapeAnimationAndSoundController* controller = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(EscapeBossCrest, ItsOwnClipsSoundWhileTheBossIsAlive) {
    harness.Seconds(6);
    EXPECT_GT(Plays("FX_CrestWalk"), 0);
}

TEST_F(EscapeBossCrest, OnlyTheFiveNamedStatesAreCrossFadedTo) {
    for (const char* name : {"Roar", "Attack1", "Attack2", "GetHit"}) {
        controller->ChangeState(name);
        EXPECT_EQ(State(), name);
    }
    controller->ChangeState("Walk");  // not one of its five
    EXPECT_EQ(State(), "GetHit");
}

TEST_F(EscapeBossCrest, AHeavyHitPlaysItsSoundAndTheHitAnimation) {
    static_cast<game::ITakeHeavyDamage*>(controller)->TakeHeavyDamage();
    EXPECT_EQ(State(), "GetHit");
    EXPECT_GE(Plays("FX_CrestHeavyHit"), 1);
}

TEST_F(EscapeBossCrest, AFrozenBossCrestHoldsStillAndSilentThenGoesOn) {
    behavior->ActiveImmobilizeEffect();
    harness.Seconds(1.1);  // the freeze takes hold after a real second
    ASSERT_TRUE(skill->isTimeStop);
    harness.Frame();
    harness.engine().System<engine::EffectSystem>().ClearLog();
    const std::string state = animator->currentState();
    const float at = animator->normalizedTime();
    harness.Seconds(4.5);
    ASSERT_TRUE(skill->isTimeStop);
    EXPECT_EQ(animator->currentState(), state);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), at);
    EXPECT_EQ(CrestSounds(), 0);

    harness.Seconds(6);  // thawed: the crest walks and sounds again
    ASSERT_FALSE(skill->isTimeStop);
    EXPECT_TRUE(animator->enabled());
    EXPECT_GT(CrestSounds(), 0);
}

TEST_F(EscapeBossCrest, AfterTheBossDiesTheCrestPlaysItsDeathAndFallsSilent) {
    controller->WalkEffect();
    health->CanTakeDamageFunction();
    health->TakeDamageAndReturnValue(health->currentHP + 1);
    EXPECT_EQ(State(), "Die");
    harness.engine().System<engine::EffectSystem>().ClearLog();
    harness.Seconds(8);
    EXPECT_EQ(animator->currentState(), "Die");
    EXPECT_EQ(CrestSounds(), 0);
}

}  // namespace
}  // namespace bosstest
