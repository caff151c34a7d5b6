// The ally aircraft booster: three aircraft around the boss, one bomb a frame at most every half
// second for six seconds, each bomb with a seventy-second of the figure, then the shrink.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoosterFixture.h"
#include "boosters/AllyAircraft.h"
#include "boosters/BoosterBombs.h"
#include "boss/BossBehavior.h"

namespace test {
namespace {

using game::BoosterSystemType;

class AllyTest : public BoosterTest {
protected:
    game::BoosterMainPlaySceneController& Enter() {
        std::vector<int> inventory(12, 0);
        inventory[8] = 2;
        return EnterPlay({8, 0, 1}, inventory);
    }
    std::vector<game::AllyPlaneBombController*> Planes() {
        return harness.engine().FindAll<game::AllyPlaneBombController>();
    }
    /// Bombs dropped so far by every aircraft: each drop moves its next due time on by half a second.
    int Dropped() {
        int dropped = 0;
        for (auto* plane : Planes())
            dropped += int(std::lround((plane->nextBombTime - 0.5f) / plane->delayTime));
        return dropped;
    }
};

TEST_F(AllyTest, ThreeAircraftComeToTheBossAndEachDropsTwelveBombsThenShrinksAway) {
    auto& slots = Enter();
    slots.booster_Btns[0]->Click();
    EXPECT_FALSE(slots.boosterScriptObject_All[8]->activeSelf());
    const auto planes = Planes();
    ASSERT_EQ(planes.size(), 3u);
    const engine::Vec3 centre = game::BossBehavior::instance()->GetCenterPosition();
    EXPECT_EQ(planes[1]->transform().position(), centre + engine::Vec3(0, 45, -40));
    float each = -1;
    const double start = engine::Time::time();
    while (engine::Time::time() - start < 6.3) {
        harness.Frame();
        for (auto* bomb : harness.engine().FindAll<game::AllyBombCollisionCheck>())
            if (bomb->object().activeInHierarchy() && !bomb->startCounterLiveTime) each = bomb->damage;
    }
    EXPECT_EQ(Dropped(), 36);
    EXPECT_FLOAT_EQ(each, 8000.0f / 72);
    harness.Seconds(1.2);
    for (auto* plane : planes) {
        EXPECT_FALSE(plane->Root_Object->activeSelf());
        EXPECT_TRUE(plane->object().activeSelf());  // the copy stays
    }
}

TEST_F(AllyTest, WithLongFramesAnAircraftDropsOneBombAFrame) {
    auto& slots = Enter();
    slots.booster_Btns[0]->Click();
    slots.booster_Btns[0]->Click();  // two uses: six aircraft, each on its own clock
    ASSERT_EQ(Planes().size(), 6u);
    harness.Frame(0.3);  // the press frame's neighbour; the aircraft start counting from here
    ASSERT_EQ(Dropped(), 0);
    // Game frames are capped at 1/3 s, so 0.7-s steps are driven by the time scale.
    engine::Time::SetTimeScale(2.1f);
    for (int frame = 0; frame < 14; ++frame) {
        harness.Frame(1.0 / 3.0);
        EXPECT_LE(Dropped(), 6 * (frame + 1));  // one bomb a frame per aircraft at most
    }
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(Dropped(), 6 * 9);
}

}  // namespace
}  // namespace test
