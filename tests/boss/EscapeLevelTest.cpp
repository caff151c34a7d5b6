// The escape level played headless in the play scene: the hostage runs for the rescue helicopter,
// the boss hunts and grabs it; a reached rescue point wins and an unshielded grab loses.
#include <algorithm>

#include <gtest/gtest.h>

#include "boss/BossBehavior.h"
#include "boss/BossHealth.h"
#include "boss/BossSkill.h"
#include "boss/HelicopterStunt.h"
#include "boss/HostageController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LevelSpawnController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Math.h"
#include "player/HelicopterController.h"
#include "support/GameHarness.h"

namespace escapetest {
namespace {

using game::EventManager;
using Event = game::EventManager::EventName;

class EscapeLevel : public testing::Test {
protected:
    /// The play scene on the escape level: it is added to the scene's level list and played as
    /// the test level, since the scene is entered without a save.
    void Enter() {
        harness.LoadScene("Main Play Scene");
        engine::Content& content = harness.engine().content();
        auto* spawner = harness.engine().Find<game::LevelSpawnController>();
        spawner->allLevelInfo.emplace_back(
            std::dynamic_pointer_cast<game::LevelInfoSO>(content.LoadAsset("levels/level_9")));
        spawner->decorativeObjectData.emplace_back(std::dynamic_pointer_cast<game::DecorativeObjectDataSO>(
            content.LoadAsset("levels/decorations_9")));
        harness.engine().Find<game::GameManager>()->currentLevel_TESTONLY = spawner->LevelCount() - 1;
        harness.Frame();
        hostage = game::HostageController::instance();
        ASSERT_NE(hostage, nullptr);
        skill = game::BossSkill::instance();
        // The chase is the subject here: throws, which lose the level when they reach the
        // helicopter, stay in the boss's hand.
        skill->throwObjects.clear();
        helicopter = game::HelicopterController::instance();
    }
    bool Ended() const {
        return EventManager::RaisedCount(Event::onPlayerWin) +
                   EventManager::RaisedCount(Event::onPlayerLose) >
               0;
    }
    /// Plays until the level ends (at most `limit` seconds); a player with shield boosters puts one
    /// up whenever the boss grabs.
    void PlayUntilTheEnd(bool shieldEveryGrab, double limit = 90) {
        int grabs = 0;
        const double end = harness.clock().Now() + limit;
        while (!Ended() && harness.clock().Now() < end) {
            harness.Frame();
            if (shieldEveryGrab && EventManager::RaisedCount(Event::onBossGrabPlayer) > grabs) {
                grabs = EventManager::RaisedCount(Event::onBossGrabPlayer);
                EventManager::TriggerEvent(Event::onShieldActivated);
            }
        }
    }
    std::string HostageState() const { return hostage->GetComponent<engine::Animator>()->currentState(); }
    int Plays(const std::string& sequence) {
        int n = 0;
        for (const auto& entry : harness.engine().System<engine::EffectSystem>().log())
            n += entry.sequence == sequence && entry.step == "Play";
        return n;
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    game::HostageController* hostage = nullptr;
    game::BossSkill* skill = nullptr;
    game::HelicopterController* helicopter = nullptr;
};

TEST_F(EscapeLevel, TheHostageAnnouncesTheEscapeAndRunsItsPathAtTheBossSpeedWhileTheBossFollows) {
    Enter();
    EXPECT_EQ(EventManager::RaisedCount(Event::onEscapeModeActivated), 1);
    EXPECT_TRUE(skill->isEscapeMode);
    EXPECT_TRUE(helicopter->isEscapeMode);
    const float speed = skill->bossDataSO->moveSpeed;
    ASSERT_TRUE(hostage->agent->isOnNavMesh());
    const engine::Vec3 start = hostage->transform().position();
    const engine::Vec3 bossStart = skill->transform().position();
    const float bossToHostage = engine::Distance(bossStart, start);
    harness.Frame();
    EXPECT_EQ(skill->transform().position(), bossStart);  // the boss waits for the game to be ready
    skill->isGameReady = true;  // as onGameReady would, without starting the skill loop
    bool sprinted = false;
    for (int i = 0; i < 96; ++i) {
        harness.Frame();
        sprinted |= !hostage->canIncreseSpeed;
    }
    EXPECT_FALSE(sprinted);  // on the street the ground check always finds ground
    EXPECT_TRUE(hostage->canMove);
    EXPECT_EQ(HostageState(), "Run");
    EXPECT_FLOAT_EQ(hostage->agent->speed, speed);
    EXPECT_NEAR(engine::Distance(start, hostage->transform().position()), 1.5f * speed, 0.5f);
    // The boss walks after it at the same speed and cuts the corner.
    EXPECT_NEAR(engine::Distance(bossStart, skill->transform().position()), 1.5f * speed, 0.5f);
    EXPECT_LT(engine::Distance(skill->transform().position(), hostage->transform().position()),
              bossToHostage);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u)
        << testing::PrintToString(harness.LogLines(engine::LogLevel::Error));
}

TEST_F(EscapeLevel, TheEscapeMusicReplacesTheFightsAndTurnsToItsOwnClimax) {
    const auto played = [&](const std::string& clip) {
        const auto& all = harness.engine().System<engine::AudioSystem>().played();
        return int(std::count(all.begin(), all.end(), clip));
    };
    Enter();
    game::GameManager* manager = game::GameManager::instance();
    EXPECT_FALSE(manager->bossfightMode_climax_NOT_Activated_FB->IsPlaying());
    EXPECT_TRUE(manager->escapeMode_climax_NOT_Activated_FB->IsPlaying());
    EXPECT_EQ(played("music/escape_calm"), 1);
    // A decided level gets no climax: the boss stays out of the chase meanwhile.
    if (auto* boss = harness.engine().Find<game::BossBehavior>()) boss->object().SetActive(false);
    for (int i = 0; i < 70; ++i) harness.Frame(0.3);  // just past the 20 s calm part
    EXPECT_EQ(played("music/escape_climax"), 1);
    EXPECT_EQ(played("music/escape_calm"), 1);  // announced twice, started once
    EXPECT_EQ(played("music/fight_climax"), 0);
}

TEST_F(EscapeLevel, AShieldedHostageReachesTheRescuePointWinsAndFliesAwaySeated) {
    Enter();
    const float hp = game::BossHealth::instance()->currentHP;
    PlayUntilTheEnd(/*shieldEveryGrab=*/true);
    ASSERT_EQ(EventManager::RaisedCount(Event::onPlayerWin), 1);
    EXPECT_EQ(EventManager::RaisedCount(Event::onPlayerLose), 0);
    EXPECT_GE(EventManager::RaisedCount(Event::onBossGrabPlayer), 1);  // it survived a grab
    EXPECT_TRUE(hostage->hasTouchColliderWin);
    EXPECT_FLOAT_EQ(game::BossHealth::instance()->currentHP, hp);  // won without the boss's death

    harness.Frames(2);
    EXPECT_EQ(helicopter->transform().localScale(), engine::Vec3(0));  // the player's helicopter is gone
    game::HelicopterStunt* rescue = game::HelicopterStunt::instance();
    const engine::Vec3 parked = rescue->transform().position();
    harness.Seconds(3);
    EXPECT_EQ(hostage->transform().parent(), &rescue->transform());
    EXPECT_NEAR(
        engine::Distance(hostage->transform().position(), rescue->hostageTarGetPos->transform().position()),
        0, 0.1f);
    EXPECT_EQ(HostageState(), "Dance");
    EXPECT_EQ(Plays("FX_FlyAway"), 1);
    harness.Seconds(4);
    EXPECT_GT(rescue->transform().position().y, parked.y + 10);  // away, with the hostage on board
    EXPECT_NEAR(
        engine::Distance(hostage->transform().position(), rescue->hostageTarGetPos->transform().position()),
        0, 0.1f);
    EXPECT_EQ(EventManager::RaisedCount(Event::onPlayerWin), 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u)
        << testing::PrintToString(harness.LogLines(engine::LogLevel::Error));
}

TEST_F(EscapeLevel, TheBossGrabbingAnUnshieldedHostageLosesTheLevelAndTheHostageStaysDead) {
    Enter();
    PlayUntilTheEnd(/*shieldEveryGrab=*/false);
    ASSERT_EQ(EventManager::RaisedCount(Event::onPlayerLose), 1);
    EXPECT_EQ(EventManager::RaisedCount(Event::onPlayerWin), 0);
    EXPECT_EQ(EventManager::RaisedCount(Event::onBossGrabPlayer), 1);
    EXPECT_FALSE(hostage->hasTouchColliderWin);
    harness.Frames(2);
    EXPECT_EQ(HostageState(), "Die");
    EXPECT_FALSE(hostage->agent->enabled());
    const engine::Vec3 fallen = hostage->transform().position();
    // The grab's begging pose ends well within this; it must not get the hostage up and running.
    std::string afterDeath;
    for (int frame = 0; frame < 64 * 8 && afterDeath.empty(); ++frame) {
        harness.Frame();
        if (HostageState() != "Die") afterDeath = HostageState();
    }
    EXPECT_EQ(afterDeath, "");
    EXPECT_EQ(hostage->transform().position(), fallen);
    EXPECT_EQ(EventManager::RaisedCount(Event::onPlayerWin), 0);
}

TEST_F(EscapeLevel, AWinByTheBossDeathLeavesTheHostageDancingWhereItStands) {
    Enter();
    harness.Seconds(4);
    EventManager::TriggerEvent(Event::onPlayerWin);  // the boss's hit points reached zero
    harness.Frames(2);
    EXPECT_TRUE(hostage->isGameOver);
    EXPECT_FALSE(hostage->startMoveToHelicopter);
    EXPECT_EQ(HostageState(), "Dance");
    EXPECT_EQ(helicopter->transform().localScale(), engine::Vec3(0));
    const engine::Vec3 stood = hostage->transform().position();
    harness.Seconds(3);
    EXPECT_EQ(hostage->transform().position(), stood);
    EXPECT_NE(hostage->transform().parent(), &game::HelicopterStunt::instance()->transform());
}

}  // namespace
}  // namespace escapetest
