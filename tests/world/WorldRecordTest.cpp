// The world record behind the exit report's "world" list: every level played gets an entry with its
// traps, explosive objects and hand cubes, the moment the game became ready, what set each object off
// and when, the building pieces broken and how far the small enemies moved.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/EventManager.h"
#include "core/LevelSpawnController.h"
#include "core/WorldRecord.h"
#include "support/GameHarness.h"
#include "world/ActiveDestructivePars.h"
#include "world/ExplosiveObjectBehavior.h"
#include "world/ExplosiveTrapBehavior.h"

namespace worldtest {
namespace {

using Event = game::EventManager::EventName;
// Plays real levels and checks what the WorldRecord system notes about them. A test enters a level
// through the saved index, runs frames until the game is ready, then sets objects off or breaks
// pieces and reads the newest level entry. Causes are given by a scoped Cause object around the
// call, and times are counted from the level's load. The record outlives the scenes, so entries
// pile up within one test.
constexpr int kLevels = 10;

class WorldRecordTest : public testing::Test {
protected:
    // The menu comes first because the saved index is written through the save object, and the
    // play scene must find it already set.
    void Enter(int levelIndex) {
        harness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = levelIndex;
        harness.engine().LoadSceneNow("Main Play Scene");
    }
    // Gives up after 960 frames. The raised count must be 0 on entry: one left from an earlier
    // level would end the loop at once. The final check also fails if the event was raised twice.
    void UntilReady() {
        for (int i = 0; i < 64 * 15 && game::EventManager::RaisedCount(Event::onGameReady) == 0; ++i)
            harness.Frame();
        ASSERT_EQ(game::EventManager::RaisedCount(Event::onGameReady), 1);
    }
    game::WorldRecord& record() { return harness.engine().System<game::WorldRecord>(); }
    // Finds an object by the address of its component, in the newest level only, and gives null if
    // it is not listed. At least one level must have been recorded.
    const game::WorldRecord::Object* Entry(const engine::Component& component) {
        for (const auto& entry : record().levels().back().objects)
            if (entry.component.get() == &component) return &entry;
        return nullptr;
    }
    // Uses the same zero point as gameReadyAt and setOffAt, so the values can be compared
    // directly.
    double SinceLoad() { return harness.engine().time().time - record().levels().back().loadedAt; }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

TEST_F(WorldRecordTest, EveryLevelListsItsMapsObjectsAndWhenTheGameBecameReady) {
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Clears the ready count of the previous round; otherwise UntilReady would return before
        // the new level is ready.
        game::EventManager::ResetCounts();
        Enter(level);
        UntilReady();
        // The entries of earlier rounds stay, so the round for index 3 expects four of them.
        ASSERT_EQ(record().levels().size(), static_cast<std::size_t>(level + 1));
        const game::WorldRecord::Level& entry = record().levels().back();
        auto* spawner = harness.engine().Find<game::LevelSpawnController>();
        EXPECT_EQ(entry.level, level);
        EXPECT_EQ(entry.map, spawner->spawnedMap->name());
        ASSERT_TRUE(entry.gameReadyAt);
        EXPECT_GT(*entry.gameReadyAt, 1.0);  // after the opening camera
        // The present moment is the upper limit: a time measured from anything but this level's
        // load would be likely to break it.
        EXPECT_LE(*entry.gameReadyAt, SinceLoad());
        // A set, because a map can hold several objects of one type and only their presence
        // matters.
        std::set<std::string> types;
        for (const auto& object : entry.objects) {
            types.insert(object.type);
            EXPECT_FALSE(object.name.empty());
        }
        // Every map holds an explosive trap, a bomb trap, a red hand cube and barrels.
        for (const char* type :
             {"ExplosiveTrapBehavior", "BombTrapBehavior", "HandCubeController", "ExplosiveObjectBehavior"})
            EXPECT_TRUE(types.count(type)) << type;
    }
}

TEST_F(WorldRecordTest, TheFirstSetOffCountsWithItsCauseAndAChainIsABlast) {
    Enter(0);
    UntilReady();
    harness.Seconds(0.5);
    auto* trap = harness.engine().Find<game::ExplosiveTrapBehavior>();
    ASSERT_TRUE(trap && Entry(*trap));
    // Taken just before the set-off with no frame in between, so the recorded time must equal it
    // exactly.
    const double shotAt = SinceLoad();
    {
        // The cause holds until the closing brace, so only what is set off inside the block is put
        // down to the bullet.
        game::WorldRecord::Cause shot(game::SetOffBy::Bullet);
        trap->ActiveExplosion();
    }
    harness.Seconds(1);
    // This call is a second later and outside the Cause, so an entry that was overwritten would
    // show in both the cause and the time.
    trap->ActiveExplosion();  // a later set-off does not move the first
    EXPECT_EQ(Entry(*trap)->by, game::SetOffBy::Bullet);
    EXPECT_DOUBLE_EQ(*Entry(*trap)->setOffAt, shotAt);

    // A barrel shot beside another sets its neighbour off: that one is the blast's.
    std::vector<game::ExplosiveObjectBehavior*> barrels;
    // Barrels that are switched off or not in the record are left out, as they could not serve as
    // a pair.
    for (auto* barrel : harness.engine().FindAll<game::ExplosiveObjectBehavior>())
        if (Entry(*barrel) && barrel->object().activeInHierarchy()) barrels.push_back(barrel);
    ASSERT_GE(barrels.size(), 2u);
    // Puts the neighbour two units away, within reach of the blast wherever the map had placed it.
    // The frame after it lets the move take effect.
    barrels[1]->transform().SetPosition(barrels[0]->transform().position() + engine::Vec3(2, 0, 0));
    harness.Frame();
    {
        game::WorldRecord::Cause shot(game::SetOffBy::Bullet);
        barrels[0]->ActiveExplosion();
    }
    EXPECT_EQ(Entry(*barrels[0])->by, game::SetOffBy::Bullet);
    ASSERT_TRUE(Entry(*barrels[1])->setOffAt);
    // The neighbour goes off while the bullet's Cause is still in force, yet the chain must be
    // recorded as a blast.
    EXPECT_EQ(Entry(*barrels[1])->by, game::SetOffBy::Blast);
}

TEST_F(WorldRecordTest, PiecesCountOnceAndNothingIsRecordedOnceTheLevelsSceneIsGone) {
    Enter(0);
    UntilReady();
    auto* prop = harness.engine().Find<game::ActiveDestructivePars>();
    ASSERT_TRUE(prop);
    prop->SelfDestruct();
    // The second call must add nothing: both the total and the count for this type stay at 1.
    prop->SelfDestruct();
    EXPECT_EQ(record().levels().back().piecesBroken(), 1);
    EXPECT_EQ(record().levels().back().piecesByType.at(prop->TypeName()), 1);

    harness.LoadScene("Menu Scene");
    harness.Frame();
    // The menu adds no entry of its own, so the level just left is still the only one.
    ASSERT_EQ(record().levels().size(), 1u);
    // Built after the level's scene is gone, so the report has to come from what was recorded. The
    // count of 1 below also shows that unloading the scene broke no further pieces.
    const engine::OrderedJson world = record().ToJson();
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0]["level"], 0);
    EXPECT_EQ(world[0]["piecesBroken"], 1);
    for (const auto& object : world[0]["objects"]) {
        EXPECT_TRUE(object.contains("setOffAt") && object.contains("by")) << object.dump();
        // Time and cause go together: an object never set off has null for both, and one without
        // the other is an error.
        EXPECT_EQ(object["setOffAt"].is_null(), object["by"].is_null()) << object.dump();
    }
}

}  // namespace
}  // namespace worldtest
