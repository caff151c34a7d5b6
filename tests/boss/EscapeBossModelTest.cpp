// The escape-level boss model: named cross-fades, and its death and heavy-hit reactions.
#include <gtest/gtest.h>

#include "boss/MurkvaleEscapeAnimationAndSoundController.h"
#include "platform/anim/Animator.h"
#include "platform/effects/EffectSequence.h"
#include "support/GameHarness.h"

namespace {

// Builds the model by hand from an animator, its controller and two effect sequences, without the
// boss fixture. Tests call the controller and then read the animator's state or the effects.
class EscapeBossModel : public testing::Test {
protected:
    void SetUp() override {
        engine::Engine& e = harness.engine();
        model = e.CreateObject("EscapeBoss");
        // Kept inactive until the animator, controller and effects are wired, so nothing starts
        // half assembled.
        model->SetActive(false);
        animator = model->AddComponent<engine::Animator>();
        animator->controller = engine::AssetRef<engine::AnimatorController>(
            std::dynamic_pointer_cast<engine::AnimatorController>(
                e.content().LoadAsset("boss_escape_animator")));
        controller = model->AddComponent<game::MurkvaleEscapeAnimationAndSoundController>();
        walk = e.CreateObject("Walk")->AddComponent<engine::EffectSequence>();
        heavy = e.CreateObject("HeavyHit")->AddComponent<engine::EffectSequence>();
        walk->steps.push_back({});
        walk->steps.back().type = engine::EffectStepType::Wait;
        // The five-second wait keeps the footsteps playing long enough for the test to see death
        // stop them.
        walk->steps.back().seconds = 5;
        controller->walk_FB = walk;
        controller->getHeavyDamage_FB = heavy;
        model->SetActive(true);
        harness.Frame();
    }
    // Steps one frame before reading, so the cross-fade just asked for is visible. Each call
    // therefore moves the game on.
    std::string State() {
        harness.Frame();
        return animator->currentState();
    }

    // Declared before the harness, so it is built first and destroyed last.
    test::GameProcess process;
    test::Harness harness{test::GameOptions(TEST_CONTENT_DIR)};
    engine::SceneObject* model = nullptr;
    engine::Animator* animator = nullptr;
    game::MurkvaleEscapeAnimationAndSoundController* controller = nullptr;
    engine::EffectSequence* walk = nullptr;
    engine::EffectSequence* heavy = nullptr;
};

TEST_F(EscapeBossModel, OnlyTheFiveNamedStatesAreCrossFadedTo) {
    for (const char* name : {"Roar", "Attack1", "Attack2", "GetHit"}) {
        controller->ChangeState(name);
        EXPECT_EQ(State(), name);
    }
    // The state stays at GetHit, the last name in the loop above: an ignored name leaves the
    // animator alone.
    controller->ChangeState("Walk");  // not one of its five
    EXPECT_EQ(State(), "GetHit");
}

TEST_F(EscapeBossModel, DeathStopsTheFootstepsAndHeavyHitsPlayTheirSound) {
    controller->WalkEffect();
    ASSERT_TRUE(walk->IsPlaying());
    // Death and heavy hits are called through their interfaces, which proves that the controller
    // provides both.
    static_cast<game::IDeathAnimation*>(controller)->DeathAction();
    EXPECT_FALSE(walk->IsPlaying());
    EXPECT_EQ(State(), "Die");
    static_cast<game::ITakeHeavyDamage*>(controller)->TakeHeavyDamage();
    EXPECT_EQ(State(), "GetHit");
    int plays = 0;
    // Counts only the sequence's Play entries; its other log entries do not matter.
    for (const auto& entry : harness.engine().System<engine::EffectSystem>().log())
        plays += entry.sequence == "HeavyHit" && entry.step == "Play";
    EXPECT_EQ(plays, 1);
}

}  // namespace
