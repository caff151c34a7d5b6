// The slow-time zone: the game runs at 0.2 while any "Zombie" is inside, only the first entrant
// ever is sped up, and normal speed comes back with the normal physics step.
#include <gtest/gtest.h>

#include <string>

#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/CollisionCheckForSlowTime.h"
#include "support/GameHarness.h"

namespace {

using engine::Time;

// Puts a trigger box 10 units wide into an otherwise empty scene and moves tagged bodies in and
// out of it by hand. The zone counts the "Zombie" bodies inside and sets the global time scale and
// physics step from that count as frames run, so the tests move a body, step frames, then read the
// count and the clock. Walkers start at x = 40, well outside the box, with a speed of 3 as the
// baseline for the speed-up checks.
class SlowTimeZone : public testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* zoneObject = harness.engine().CreateObject("SlowZone");
        auto* trigger = zoneObject->AddComponent<engine::BoxCollider>();
        trigger->SetTrigger(true);
        trigger->SetSize({10, 10, 10});
        zone = zoneObject->AddComponent<game::CollisionCheckForSlowTime>();
        harness.Frame();
    }
    /// A walking body outside the zone; kinematic so that only our moves place it.
    engine::SceneObject* Walker(const std::string& name, const std::string& tag) {
        engine::SceneObject* o = harness.engine().CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition({40, 0, 0});
        o->AddComponent<engine::BoxCollider>();
        o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        o->AddComponent<engine::NavAgent>()->speed = 3;
        return o;
    }
    void MoveTo(engine::SceneObject* o, float x) {
        o->transform().SetPosition({x, 0, 0});
        // Three frames of 1/64 s come to about 0.047 s, more than two physics steps of 0.02 s,
        // whereas a single frame of about 0.016 s is shorter than one step and could pass without
        // the zone noticing the move.
        harness.Frames(3);
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    game::CollisionCheckForSlowTime* zone = nullptr;
};

TEST_F(SlowTimeZone, TimeStaysSlowUntilTheLastEnemyLeaves) {
    engine::SceneObject* a = Walker("ZombieA", "Zombie");
    engine::SceneObject* b = Walker("ZombieB", "Zombie");
    MoveTo(a, 0);
    MoveTo(b, 1);
    EXPECT_EQ(zone->enemyInsideCollider, 2);
    EXPECT_TRUE(zone->canSlowTime);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.002f);
    MoveTo(a, 40);
    EXPECT_EQ(zone->enemyInsideCollider, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    b->SetActive(false);  // a dead enemy switching off leaves too
    harness.Frame();
    EXPECT_EQ(zone->enemyInsideCollider, 0);
    EXPECT_FALSE(zone->canSlowTime);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    const auto warnings = harness.LogLines(engine::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Enter: ZombieA"), warnings.end());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Exit: ZombieA"), warnings.end());
}

// The speed-up is spent once per zone, not once per visit or per enemy: the first entry takes a
// from 3 to 6, b then enters and keeps 3, and a's second entry leaves it at 6.
TEST_F(SlowTimeZone, OnlyTheFirstEntrantEverIsSpedUp) {
    engine::SceneObject* a = Walker("ZombieA", "Zombie");
    engine::SceneObject* b = Walker("ZombieB", "Zombie");
    MoveTo(a, 0);
    MoveTo(a, 40);
    MoveTo(b, 0);
    MoveTo(a, 0);  // the zone emptied and filled again
    EXPECT_FLOAT_EQ(a->GetComponent<engine::NavAgent>()->speed, 6);
    EXPECT_FLOAT_EQ(b->GetComponent<engine::NavAgent>()->speed, 3);
    EXPECT_FALSE(zone->canIncreaseSpeed);
}

TEST_F(SlowTimeZone, OtherObjectsAndUnmatchedExitsLeaveTheCountAlone) {
    engine::SceneObject* crate = Walker("Crate", "Untagged");
    MoveTo(crate, 0);
    EXPECT_EQ(zone->enemyInsideCollider, 0);
    EXPECT_FLOAT_EQ(crate->GetComponent<engine::NavAgent>()->speed, 3);
    EXPECT_TRUE(zone->canIncreaseSpeed);

    engine::SceneObject* stray = Walker("Stray", "Zombie");
    // Calls the exit handler directly for a body that never entered. The count must stop at 0,
    // since at -1 the next real entry would only bring it back to 0.
    zone->OnTriggerExit(*stray->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(zone->enemyInsideCollider, 0);
    harness.Frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(SlowTimeZone, TheZoneOverridesSlowMotionButNotTheSettingsPause) {
    Time::SetTimeScale(0.5f);
    harness.Frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    Time::SetPaused(true);
    harness.Frame();
    // The pause is kept apart from the scale the zone writes, so the clock still reads 0 after a
    // frame in which the zone ran.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    Time::SetPaused(false);
}

}  // namespace
