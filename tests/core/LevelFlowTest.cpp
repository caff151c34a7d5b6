// The play scene's level flow: spawning from level data, onGameReady timing, first outcome and the
// level advance.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "boss/BossBehavior.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LevelSpawnController.h"
#include "core/TimeController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/effects/EffectSequence.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

using game::EventManager;
using Event = game::EventManager::EventName;

namespace {

// It registers only in Start, so an onGameReady raised before its own Start has run is not
// counted. A test can thus tell an event that was truly delivered from one that was merely raised.
struct ReadyListener : engine::Component {
    int heard = 0;
    std::int64_t frame = -1;
    void Start() override { EventManager::RegisterEvent(Event::onGameReady, this, &ReadyListener::Heard); }
    void Heard() {
        ++heard;
        frame = engine::Time::frameCount();
    }
};

/// A boss of the older interface, for the registration the level flow still keeps.
struct OlderBoss : engine::Component, game::IBossBehaviorBase {
    // Both getters hand out the object's own transform, so a test can compare the pointer it gets
    // back with that of the object it created.
    engine::Transform* GetTransform() override { return &transform(); }
    engine::Transform* GetTransformCenter() override { return &transform(); }
};

// Tests call Enter first, then run at least one frame before they look at what the level spawned,
// because the scene load alone is not relied on to have finished the spawning.
class LevelFlow : public testing::Test {
protected:
    /// Menu first (the save object), then the play scene at the given saved level.
    game::GunSaveClass& Enter(int levelIndex, int wins = 0) {
        // The order matters: the menu load provides the record, the fields are edited next, and
        // only then does the play scene load and pick its level from them. An edit made later
        // would not change the level in play.
        harness.LoadScene("Menu Scene");
        game::GunSaveClass& record = game::SaveAndLoad::instance()->gunSaveClass;
        record.currentLevelIndex = levelIndex;
        record.level_Tracking_AfterPassedAllLevels = wins;
        harness.engine().LoadSceneNow("Main Play Scene");
        listener = harness.engine().CreateObject("listener")->AddComponent<ReadyListener>();
        // This is the live record, not a copy. Tests keep the reference across events and even
        // across a second play scene load, and read the advance from it.
        return record;
    }
    // Looked up afresh on each call, because loading the scene again replaces the spawner and a
    // kept pointer would belong to the old scene.
    game::LevelSpawnController* Spawner() { return harness.engine().Find<game::LevelSpawnController>(); }
    game::GameManager* Manager() { return game::GameManager::instance(); }

    // Declared before the harness, so it is constructed first and destroyed last; the harness runs
    // wholly within its lifetime.
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    // Null until Enter has run, so tests that set up their scene in another way must not read it.
    ReadyListener* listener = nullptr;
};

TEST_F(LevelFlow, SpawnsTheSavedLevelsMapBossAndDecorations) {
    // Indices count from zero, so 1 is the second level; a spawner that ignored the saved index
    // and played level 0 would fail here.
    Enter(1);
    harness.Frame();
    auto* spawner = Spawner();
    const game::LevelInfoSO& info = *spawner->allLevelInfo[1];
    ASSERT_TRUE(spawner->spawnedBoss);
    EXPECT_EQ(spawner->spawnedMap->name(), "harbour");
    engine::Transform& boss = spawner->spawnedBoss->transform();
    // The level holds one number for the scale, which the vector constructor spreads over all
    // three axes.
    EXPECT_EQ(boss.localScale(), engine::Vec3(float(info.bossScale)));
    EXPECT_EQ(boss.position(), info.bossSpawnPos);
    // Spawned unrotated; from its first frame it may already turn toward the player, never tilt.
    EXPECT_NEAR(glm::length(boss.Up() - engine::Vec3(0, 1, 0)), 0.0f, 1e-4f);
    // Decorations are held in a list parallel to the level list, so the same index picks both.
    const game::DecorativeObjectDataSO& deco = *spawner->decorativeObjectData[1];
    engine::SceneObject* crate = harness.Find("crate");
    ASSERT_NE(crate, nullptr);
    // Position, scale and rotation are parallel lists as well: entry 0 of each describes the same
    // object, here the crate.
    EXPECT_EQ(crate->transform().position(), deco.position[0]);
    EXPECT_EQ(crate->transform().localScale(), deco.scale[0]);
    // The data holds Euler angles while the transform holds a rotation, so the two are compared by
    // the angle between them, with room for rounding, rather than for equality.
    EXPECT_NEAR(engine::Angle(crate->transform().rotation(), engine::Euler(deco.rotation[0])), 0.0f, 1e-3f);
}

TEST_F(LevelFlow, TheLevelSetsAmbientLightAndFogOnlyWhenItAsksForFog) {
    Enter(0);
    harness.Frame();
    const game::LevelInfoSO& info = *Spawner()->allLevelInfo[0];
    ASSERT_TRUE(info.useFog);
    // A reference to the live settings: the checks after the later scene loads read the new values
    // through it.
    engine::RenderLook& look = engine::RenderSettings::Look();
    EXPECT_TRUE(look.fog);
    EXPECT_EQ(look.fogColor, info.fogColor);
    EXPECT_EQ(look.fogStart, info.fogStart);
    EXPECT_EQ(look.fogEnd, info.fogEnd);
    EXPECT_EQ(look.ambient, info.lightColor);
    EXPECT_EQ(look.sky, info.skyBoxMaterial.shared());

    harness.engine().LoadSceneNow("Main Play Scene");  // the scene's own look comes back
    // Copied by value, because the reference above would follow the next load and compare the
    // settings with themselves. No frame has run since the load.
    const engine::RenderLook before = engine::RenderSettings::Look();
    game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = 2;  // no fog of its own
    harness.engine().LoadSceneNow("Main Play Scene");
    harness.Frame();
    ASSERT_FALSE(Spawner()->allLevelInfo[2]->useFog);
    EXPECT_EQ(look.fog, before.fog);
    EXPECT_EQ(look.fogStart, before.fogStart);
    // Only the fog depends on useFog. The ambient light comes from the level either way, which
    // this level without fog shows.
    EXPECT_EQ(look.ambient, Spawner()->allLevelInfo[2]->lightColor);
}

TEST_F(LevelFlow, ALevelThatSpawnsNoDecorationsGetsNone) {
    Enter(2);  // level 3 turns decorations off
    harness.Frame();
    // Guards the premise: if the level's data came to ask for decorations, the test would stop
    // here instead of blaming the spawner.
    ASSERT_FALSE(Spawner()->allLevelInfo[2]->spawnDecorative);
    EXPECT_EQ(harness.Find("crate"), nullptr);
}

TEST_F(LevelFlow, GameReadyComesAfterTheOpeningReportsNotInTheFirstFrame) {
    Enter(0);
    harness.Frame();  // first frame: spawn reports, the opening starts
    // The counter goes up by one per finished module. The spawn makes it 1, the end of the opening
    // makes it 2, and only then is the game ready.
    EXPECT_EQ(Manager()->moduleCompleted_Counter, 1);
    EXPECT_EQ(listener->heard, 0);
    // The opening camera sequence takes several seconds of game time before it reports.
    for (int i = 0; i < 64 * 20 && Manager()->moduleCompleted_Counter < 2; ++i) {
        // Checked before each frame, so the event may arrive only in the frame that brings the
        // counter to 2. The loop gives up after 64 * 20 = 1280 frames, so an opening that never
        // reports fails the checks below instead of hanging.
        EXPECT_EQ(listener->heard, 0);
        harness.Frame();
    }
    EXPECT_GT(engine::Time::time(), 4.0);  // the shortest opening reports after 5 s
    // No extra frame is run after the loop, so the event must be raised in the same frame as the
    // second report.
    EXPECT_EQ(listener->heard, 1);
    harness.Frames(10);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(EventManager::RaisedCount(Event::onGameReady), 1);
}

TEST_F(LevelFlow, OnlyTheFirstOutcomeCountsAndAWinAdvancesAndSaves) {
    game::GunSaveClass& record = Enter(3, 5);
    harness.Frames(2);
    // The loss comes first and decides the level, so the win after it must leave both the index 3
    // and the count 5 as they were.
    EventManager::TriggerEvent(Event::onPlayerLose);
    EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_EQ(record.currentLevelIndex, 3);
    EXPECT_EQ(record.level_Tracking_AfterPassedAllLevels, 5);

    // A new play scene starts undecided, so a win can count again. Of the two wins raised below
    // only the first does: 3 becomes 4 and 5 becomes 6, not 5 and 7.
    harness.engine().LoadSceneNow("Main Play Scene");
    harness.Frames(2);
    EventManager::TriggerEvent(Event::onPlayerWin);
    EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_EQ(record.currentLevelIndex, 4);
    EXPECT_EQ(record.level_Tracking_AfterPassedAllLevels, 6);
    // No frame runs between the win and this read, so the file must be written while the event is
    // handled. A missing file reads as an empty string and fails the match.
    EXPECT_THAT(engine::ReadFile(process.SavePath()).value_or(""),
                testing::HasSubstr("\"currentLevelIndex\":4"));
}

TEST_F(LevelFlow, WinningTheLastLevelWrapsTheIndexButTheCountGoesOn) {
    // With ten levels, 9 + 1 reaches the count and wraps to 0, while the number of wins simply
    // goes from 11 to 12.
    game::GunSaveClass& record = Enter(9, 11);
    ASSERT_EQ(Spawner()->LevelCount(), 10);  // index 9 is the last level
    harness.Frames(2);
    EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_EQ(record.currentLevelIndex, 0);
    EXPECT_EQ(record.level_Tracking_AfterPassedAllLevels, 12);
}

// LevelFlow is already a test class, so the parameter comes in through the interface alone;
// TestWithParam would bring in a second Test base.
class LevelFlowBadIndex : public LevelFlow, public testing::WithParamInterface<int> {};

TEST_P(LevelFlowBadIndex, PlaysLevelZeroWithAWarningAndAdvancesFromIt) {
    const int saved = GetParam();
    game::GunSaveClass& record = Enter(saved);
    harness.Frame();
    // The level in play is kept apart from the saved index, which may be out of range.
    EXPECT_EQ(Spawner()->levelIndexLocal, 0);
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning),
                testing::Contains(testing::HasSubstr("level index " + std::to_string(saved) +
                                                     " is outside the 10 levels")));
    harness.Frame();
    EventManager::TriggerEvent(Event::onPlayerWin);
    // The advance starts from level 0, not from the saved value: a saved 30 would otherwise lead
    // to 31, and a saved -1 to 0.
    EXPECT_EQ(record.currentLevelIndex, 1);  // the level after the one played
}

// 10 and -1 are the nearest values outside the valid range 0 to 9; 30 and -4 lie further out.
INSTANTIATE_TEST_SUITE_P(SavedIndices, LevelFlowBadIndex, testing::Values(30, 10, -4, -1),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -4 becomes "Minus4"
                             // while 30 stays "30".
                             return (info.param < 0 ? "Minus" : "") + std::to_string(std::abs(info.param));
                         });

TEST_F(LevelFlow, LevelContentIsCheckedAtLoad) {
    game::LevelSpawnController spawner;
    // Two levels against the single decoration entry below: the lists must be equally long, since
    // one index reads both.
    spawner.allLevelInfo.resize(2,
                                engine::AssetRef<game::LevelInfoSO>(std::make_shared<game::LevelInfoSO>()));
    spawner.decorativeObjectData.resize(
        1, engine::AssetRef<game::DecorativeObjectDataSO>(std::make_shared<game::DecorativeObjectDataSO>()));
    try {
        // Caught by hand rather than with EXPECT_THROW, because the message must name the field
        // and both counts.
        spawner.Validate(engine::ContentCheck("scene.json", "objects[2].components[0].fields"));
        // Reached only when the mismatch is let through without an exception.
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("fields.decorativeObjectData: has 1 entries for 2 levels"));
    }
    game::LevelInfoSO level;
    // The boss's size is multiplied by this, so zero is refused at load.
    level.bossScale = 0;
    EXPECT_THROW(level.Validate(engine::ContentCheck("level.json", "fields")), engine::ContentError);
    game::DecorativeObjectDataSO deco;
    deco.obj.resize(2);
    deco.position.resize(2);
    // One rotation for two objects: the four lists are read by the same index, so a short one is
    // refused.
    deco.rotation.resize(1);
    deco.scale.resize(2);
    EXPECT_THROW(deco.Validate(engine::ContentCheck("deco.json", "fields")), engine::ContentError);
}

// Pointers to members let one test body drive both modes; they are applied to the manager of the
// scene that the test has just entered.
struct ClimaxRow {
    const char* name;
    void (game::GameManager::*activate)();
    engine::Ref<engine::EffectSequence> game::GameManager::*calm;
    engine::Ref<engine::EffectSequence> game::GameManager::*climax;
};

class ClimaxMusic : public LevelFlow, public testing::WithParamInterface<ClimaxRow> {};

TEST_P(ClimaxMusic, TheSwitchStopsTheModesCalmMusicAndPlaysItsClimax) {
    const ClimaxRow& row = GetParam();
    Enter(0);
    harness.Frame();
    game::GameManager* manager = Manager();
    engine::EffectSequence* calm = (manager->*row.calm).get();
    engine::EffectSequence* climax = (manager->*row.climax).get();
    ASSERT_TRUE(calm && climax);
    // Played by hand, so that finding it silent afterwards proves the switch stopped it, whichever
    // mode is tested.
    calm->Play();
    (manager->*row.activate)();
    EXPECT_FALSE(calm->IsPlaying());
    const auto& log = harness.engine().System<engine::EffectSystem>().log();
    ASSERT_FALSE(log.empty());
    // The climax must be the last thing logged, so the calm music has to be stopped before it
    // starts, not after.
    EXPECT_EQ(log.back().sequence, climax->object().name());
    EXPECT_EQ(log.back().step, "Music");
    // Without its sequences a mode's switch does nothing.
    manager->*row.calm = nullptr;
    // With both references null the second call has nothing to act on; it is enough that it
    // returns.
    manager->*row.climax = nullptr;
    (manager->*row.activate)();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ClimaxMusic,
    testing::Values(ClimaxRow{"BossFight", &game::GameManager::ActiveClimaxMusic_BOSSFIGHT,
                              &game::GameManager::bossfightMode_climax_NOT_Activated_FB,
                              &game::GameManager::bossfightMode_climax_Activated_FB},
                    ClimaxRow{"Escape", &game::GameManager::ActiveClimaxMusic_ESCAPE,
                              &game::GameManager::escapeMode_climax_NOT_Activated_FB,
                              &game::GameManager::escapeMode_climax_Activated_FB}),
    [](const testing::TestParamInfo<ClimaxRow>& info) { return std::string(info.param.name); });

// The level's music starts with the play scene and turns to its climax on its own clock; a second
// play scene in the same process starts it afresh without an error.
TEST_F(LevelFlow, TheLevelMusicStartsWithTheLevelAndTurnsToItsClimax) {
    // The log counts for the whole process, so the test compares with this starting value instead
    // of with zero.
    const std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
    // The list of played clips is not cleared by a scene load, which is why the expected counts
    // below grow with the scene number: before its climax, the second scene sees two calm starts
    // and one climax.
    const auto played = [&](const std::string& clip) {
        const auto& all = harness.engine().System<engine::AudioSystem>().played();
        return int(std::count(all.begin(), all.end(), clip));
    };
    for (int scene = 1; scene <= 2; ++scene) {
        SCOPED_TRACE(scene);
        if (scene == 1)
            Enter(0);
        else
            harness.engine().LoadSceneNow("Main Play Scene");
        harness.Frame();
        engine::EffectSequence* calm = Manager()->bossfightMode_climax_NOT_Activated_FB.get();
        ASSERT_TRUE(calm && Manager()->bossfightMode_climax_Activated_FB);
        EXPECT_TRUE(calm->IsPlaying());
        EXPECT_EQ(played("music/fight_calm"), scene);
        EXPECT_EQ(played("music/fight_climax"), scene - 1);
        // An idle player would lose within the 40 s, and a decided level gets no climax.
        if (auto* boss = harness.engine().Find<game::BossBehavior>()) boss->object().SetActive(false);
        // 140 frames of 0.3 s make 42 s, just past the 40 s at which the music turns.
        for (int i = 0; i < 140; ++i) harness.Frame(0.3);  // coarse frames: only the music's clock matters
        EXPECT_FALSE(calm->IsPlaying());
        EXPECT_EQ(played("music/fight_climax"), scene);
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors);
}

TEST_F(LevelFlow, TheRegisteredBossGivesItsTransformUntilItIsGone) {
    Enter(0);
    harness.Frame();
    game::GameManager* manager = Manager();
    // The boss spawned by the level does not register through this interface, so there is nothing
    // to return yet.
    EXPECT_EQ(manager->GetBossTransform(), nullptr);
    engine::SceneObject* object = harness.engine().CreateObject("older boss");
    auto* boss = object->AddComponent<OlderBoss>();
    manager->MainBossRegister(boss);
    EXPECT_EQ(manager->GetBossTransform(), &object->transform());
    // No frame runs before the next check, so the manager must see at once that the boss is gone
    // and not hand out a dangling pointer.
    engine::Destroy(object);
    EXPECT_EQ(manager->GetBossTransform(), nullptr);
}

class CountDown : public LevelFlow {
protected:
    /// A time controller and a game manager of their own beside the menu, so no boss can end the
    /// level first; the countdown shows on objects of the test's.
    game::TimeController& Arm(float maxTime) {
        harness.LoadScene("Menu Scene");
        manager = harness.engine().CreateObject("manager")->AddComponent<game::GameManager>();
        auto& timer = *harness.engine().CreateObject("timer")->AddComponent<game::TimeController>();
        // The timer finds the manager during this frame, so the manager has to exist before it.
        harness.Frame();
        engine::SceneObject* shown = harness.engine().CreateObject("countdown");
        shown->SetActive(false);
        timer.countDown_Object = shown;
        timer.countdown_Txt = harness.engine().CreateObject("countdown text")->AddComponent<engine::Text>();
        timer.countDown_FB =
            harness.engine().CreateObject("countdown warning")->AddComponent<engine::EffectSequence>();
        timer.maxTime = maxTime;
        // Set last, once the length and everything the countdown shows are in place.
        timer.canCount = true;
        return timer;
    }
    int WarningPlays() {
        int plays = 0;
        // Matches the object name given in Arm and counts only the "Play" entries, as one sequence
        // may log further steps.
        for (const engine::EffectLogEntry& e : harness.engine().System<engine::EffectSystem>().log())
            plays += e.sequence == "countdown warning" && e.step == "Play";
        return plays;
    }
    game::GameManager* manager = nullptr;
};

TEST_F(CountDown, NothingInALevelStartsIt) {
    Enter(0);
    harness.Frames(3);
    // Raised by hand, so the test need not sit through the opening to show that even a ready game
    // leaves the countdown off.
    EventManager::TriggerEvent(Event::onGameReady);
    harness.Frames(3);
    const game::TimeController& timer = *game::TimeController::instance();
    EXPECT_FALSE(timer.canCount);
    EXPECT_FALSE(timer.isTimerRunning);
}

TEST_F(CountDown, ShowsTheWholeSecondsLeftWarnsOnceAtTenAndLosesTheLevelAtZero) {
    game::TimeController& timer = Arm(12);
    ASSERT_EQ(timer.gameMananger.get(), manager);
    game::GunSaveClass& record = game::SaveAndLoad::instance()->gunSaveClass;
    const int level = record.currentLevelIndex;
    harness.Seconds(1.5);
    // 12 - 1.5 leaves 10.5 s, shown as 10: the fraction is dropped. The warning still waits,
    // because it goes by the exact time and not by the number shown.
    EXPECT_EQ(timer.countdown_Txt->text, "10");
    EXPECT_FALSE(timer.countDown_Object->activeSelf());
    EXPECT_EQ(WarningPlays(), 0);
    // Now 9.5 s are left, so the threshold has been crossed once.
    harness.Seconds(1);
    EXPECT_TRUE(timer.countDown_Object->activeSelf());
    EXPECT_EQ(WarningPlays(), 1);
    // At 4.5 s left the time has been under ten for many frames, yet the warning must not have
    // played again.
    harness.Seconds(5);
    EXPECT_EQ(WarningPlays(), 1);
    EXPECT_FALSE(manager->hasCheckWinOrLose);
    // 12.5 s have passed in all, half a second beyond the end.
    harness.Seconds(5);
    EXPECT_EQ(timer.countdown_Txt->text, "TIME UP");
    EXPECT_TRUE(manager->hasCheckWinOrLose);
    EXPECT_FALSE(timer.canCount);
    // The loss is the level's outcome: a win afterwards does not advance it.
    EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_EQ(record.currentLevelIndex, level);
}

}  // namespace
