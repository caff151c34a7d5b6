// The boss's scheduler: cooldown by won levels, the skill rotation, the loop's timing and failsafe,
// the freeze's two clocks and the end of the level.
#include <set>

#include <gtest/gtest.h>

#include "boss/BossFixture.h"
#include "boss/FreezeMeshEffect.h"
#include "platform/anim/Animator.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"

namespace bosstest {
namespace {

class BossScheduler : public BossFixture {
protected:
    /// The menu scene makes the save object; the boss then reads the won-level count from it.
    void WithSave(int wins) {
        harness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.level_Tracking_AfterPassedAllLevels = wins;
    }
};

class Cooldowns : public BossScheduler, public testing::WithParamInterface<int> {};

TEST_P(Cooldowns, NineSecondsBeforeTwoWinsThenEightNineOrTen) {
    const int wins = GetParam();
    if (wins >= 0) WithSave(wins);
    Build();
    std::set<float> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        behavior->CheckCurrentLevelToReduceCoolDownTime();
        seen.insert(behavior->cooldownTime);
    }
    if (wins < 2)
        EXPECT_EQ(seen, (std::set<float>{9}));
    else
        EXPECT_EQ(seen, (std::set<float>{8, 9, 10}));
}

// -1: a play scene run on its own, without a save object.
INSTANTIATE_TEST_SUITE_P(WonLevels, Cooldowns, testing::Values(-1, 0, 1, 2, 3, 12));

struct RotationCase {
    int drawnLast;
    std::vector<int> skills;  // 0 throw, 1 grab, 2 roar
};

class Rotation : public BossScheduler, public testing::WithParamInterface<RotationCase> {};

TEST_P(Rotation, TheFirstSkillDependsOnTheDrawThenThrowGrabRoarRepeat) {
    Build();
    behavior->lastSkillIndex = GetParam().drawnLast;
    std::vector<int> started;
    for (int i = 0; i < 4; ++i) {
        behavior->ActivateNextSkill();
        started.push_back(behavior->skillIndex);
        behavior->isSkillOnStillActivated = false;
    }
    EXPECT_EQ(started, GetParam().skills);
}

INSTANTIATE_TEST_SUITE_P(Draws, Rotation,
                         testing::Values(RotationCase{0, {1, 2, 0, 1}}, RotationCase{1, {0, 1, 2, 0}},
                                         RotationCase{2, {0, 1, 2, 0}}));

TEST_F(BossScheduler, TheDrawComesFromTheSeededRandomSource) {
    engine::Random::Seed(77);
    const int expected = engine::Random::Range(0, 3);
    engine::Random::Seed(77);
    Build();
    EXPECT_EQ(behavior->lastSkillIndex, expected);
}

TEST_F(BossScheduler, TheFirstSkillStartsOneSecondAfterReadyAndTheNextTenGameSecondsLater) {
    Build(/*playerDistance=*/30);
    behavior->lastSkillIndex = 1;  // so the throw comes first
    Ready();
    const double ready = engine::Time::timeAsDouble();
    double firstThrow = -1;
    while (engine::Time::timeAsDouble() - ready < 1.5 && firstThrow < 0) {
        harness.Frame();
        if (bus(Event::onBossThrowObject) == 1) firstThrow = engine::Time::timeAsDouble() - ready;
    }
    EXPECT_NEAR(firstThrow, 1.0, 2 * harness.step());
    // The throw's clip events release the boss in time; the grab follows 9 s + one frame + 1 s on.
    GameSeconds(9.9);
    EXPECT_FALSE(behavior->isSkillOnStillActivated);
    EXPECT_EQ(behavior->skillIndex, 0);
    GameSeconds(0.2);
    EXPECT_TRUE(behavior->isSkillOnStillActivated);  // the grab holds the boss
    EXPECT_EQ(behavior->skillIndex, 1);
}

TEST_F(BossScheduler, ASkillThatNeverLetsGoHoldsTheLoopForAtMostFiveSeconds) {
    Build();
    behavior->lastSkillIndex = 2;
    behavior->cooldownTime = 6;
    Ready();
    GameSeconds(4);  // the throw started at 1 s and its clip has let go by now
    ASSERT_EQ(behavior->skillIndex, 0);
    ASSERT_FALSE(behavior->isSkillOnStillActivated);
    behavior->isSkillOnStillActivated = true;  // from now on the skill never lets go
    GameSeconds(7.8);                          // the cooldown ended at 7 s; 4.8 s of failsafe
    EXPECT_TRUE(behavior->isSkillOnStillActivated);
    GameSeconds(0.4);
    EXPECT_FALSE(behavior->isSkillOnStillActivated);
    EXPECT_EQ(behavior->skillIndex, 0);
    GameSeconds(1.0);
    EXPECT_EQ(behavior->skillIndex, 1);
}

TEST_F(BossScheduler, AFreezeWaitsOneRealSecondThenHoldsSixGameSeconds) {
    Build();
    auto* animator = boss->GetComponent<engine::Animator>();
    engine::Time::SetTimeScale(0.5f);
    game::EventManager::TriggerEvent(Event::BossImmobilized);
    harness.Seconds(0.9);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(skill->isTimeStop);
    harness.Seconds(0.2);  // 1 real second has passed, only half a game second
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(skill->isTimeStop);
    ASSERT_TRUE(behavior->currentInstance);
    EXPECT_TRUE(behavior->currentInstance->activeSelf());
    harness.Seconds(11.8);  // 5.9 game seconds
    EXPECT_TRUE(skill->isTimeStop);
    harness.Seconds(0.3);
    EXPECT_FALSE(skill->isTimeStop);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(behavior->currentInstance->activeSelf());

    // The second freeze reuses the same effect object.
    engine::SceneObject* first = behavior->currentInstance.get();
    game::EventManager::TriggerEvent(Event::BossImmobilized);
    harness.Seconds(1.1);
    EXPECT_EQ(behavior->currentInstance.get(), first);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(BossScheduler, TheFreezeIceHugsEachBodyMeshAndGoesWithTheFreeze) {
    Build();
    game::EventManager::TriggerEvent(Event::BossImmobilized);
    harness.Seconds(1.1);
    ASSERT_TRUE(behavior->psUpdater);
    const auto& ice = behavior->psUpdater->covers();
    ASSERT_FALSE(ice.empty());
    engine::SceneObject* head = Part("Head");
    bool headCovered = false;
    for (const auto& cover : ice) {
        engine::SceneObject* part = &cover->transform().parent()->object();
        EXPECT_TRUE(cover->activeInHierarchy()) << part->name();
        EXPECT_EQ(cover->GetComponent<engine::MeshFilter>()->GetMesh(),
                  part->GetComponent<engine::MeshFilter>()->GetMesh())
            << part->name();
        headCovered |= part == head;
    }
    EXPECT_TRUE(headCovered);
    GameSeconds(6.1);
    for (const auto& cover : ice) EXPECT_FALSE(cover->activeInHierarchy());
}

TEST_F(BossScheduler, AFrozenBossNeitherTurnsNorWalks) {
    Build(/*playerDistance=*/300);
    skill->isTimeStop = true;
    skill->ActivateSkill(game::BossStateEnum::Grab);
    const engine::Quat facing = boss->transform().rotation();
    player->transform().SetPosition({200, 20, 0});
    harness.Seconds(1);
    EXPECT_EQ(boss->transform().position(), engine::Vec3(0));
    EXPECT_EQ(boss->transform().rotation(), facing);
    skill->isTimeStop = false;
    harness.Seconds(1);
    EXPECT_GT(boss->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(boss->transform().position().y, 0);  // the walk is horizontal
}

TEST_F(BossScheduler, TheEndOfTheLevelStopsTheLoop) {
    Build();
    behavior->lastSkillIndex = 1;
    Ready();
    game::EventManager::TriggerEvent(Event::onPlayerWin);
    harness.Seconds(3);
    EXPECT_EQ(bus(Event::onBossThrowObject), 0);
    EXPECT_TRUE(behavior->isGameOver);
}

TEST_F(BossScheduler, TheCentreIsTheCentrePoint) {
    Build();
    EXPECT_EQ(behavior->GetCenterTransform(), &Part("Center")->transform());
    EXPECT_EQ(behavior->GetCenterPosition(), Part("Center")->transform().position());
}

}  // namespace
}  // namespace bosstest
