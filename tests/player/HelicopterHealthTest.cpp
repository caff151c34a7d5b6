// The helicopter's damage intake: unshielded hits lose the level, a shield absorbs one hit, the
// counter-attack shield also strikes the boss once, and nothing is lost after a win.
#include <gtest/gtest.h>

#include "HeliFixtures.h"
#include "player/HelicopterHealth.h"

namespace heli_test {
namespace {

// Each table row raises bus events to set up shields or a win, then hits the helicopter and
// compares the losses, strikes on the boss and effect plays with the expected numbers. The counter
// must listen and the health component must have had its first frame before any event is raised,
// or the event goes unheard. HelicopterShields runs the table, and a separate test continues
// hitting after a loss.
struct ShieldCase {
    const char* name;
    std::vector<Event> before;  // bus events raised before the hits
    int hits;
    bool withBoss;
    // Also the expected number of plays for the fall and burning effects, which start once per
    // loss.
    int losses;
    int bossHits;  // 7000-point strikes on the boss's intake
    int plainShieldPlays;
    int counterShieldPlays;
};

class HelicopterShields : public HelicopterWorld, public testing::WithParamInterface<ShieldCase> {};

TEST_P(HelicopterShields, HitsAgainstTheShieldTable) {
    const ShieldCase& row = GetParam();
    if (row.withBoss) MakeBoss();
    game::HelicopterController* heli = SpawnHelicopter({0, 20, -40});
    auto* health = heli->object().GetComponent<game::HelicopterHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(heli->object().tag(), "PlayerHelicopter");
    // Code that looks for a damage intake on the helicopter's root must find this very component.
    EXPECT_EQ(game::FindHitInterface<game::ITakeDamage>(heli->object()), health);
    EventCounter* losses = Count(Event::onPlayerLose);
    harness.Frame();  // the intake registers on its first frame
    for (Event e : row.before) game::EventManager::TriggerEvent(e);
    // The first hit carries zero damage to show that the amount does not matter: it uses up a
    // shield or loses the level like any other.
    for (int i = 0; i < row.hits; ++i) health->TakeDamage(i == 0 ? 0.0f : 100.0f);

    EXPECT_EQ(losses->heard, row.losses);
    // Without a boss the intake pointers stay null, so these checks have to be skipped.
    if (row.withBoss) {
        // The constructor makes bossHits copies of 7000, so a row with zero expects an empty list.
        EXPECT_EQ(bossIntake->returned, std::vector<float>(row.bossHits, 7000.0f));
        EXPECT_TRUE(bossIntake->plain.empty());
        EXPECT_TRUE(partIntake->returned.empty());  // the parts would multiply it
    }
    EXPECT_EQ(Plays("ShieldHitEffect"), row.plainShieldPlays);
    EXPECT_EQ(Plays("CounterAttackShieldHitEffect"), row.counterShieldPlays);
    EXPECT_EQ(Plays("FallAction"), row.losses);
    EXPECT_EQ(Plays("BurningEffect"), row.losses);
    EXPECT_FLOAT_EQ(health->TakeDamageAndReturnValue(42), 42.0f);
}

using E = Event;
// Shields do not stack: after two activations the first hit is absorbed and the second loses. A
// plain shield raised over a counter-attack shield leaves that one in force, so the hit still
// strikes the boss and plays only the counter effect. After a win even an active shield plays
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, HelicopterShields,
    testing::Values(
        ShieldCase{"UnshieldedZeroHitLoses", {}, 1, true, 1, 0, 0, 0},
        ShieldCase{"EveryUnshieldedHitLosesAgain", {}, 3, true, 3, 0, 0, 0},
        ShieldCase{"ShieldAbsorbsOnlyTheFirstHit", {E::onShieldActivated}, 2, true, 1, 0, 1, 0},
        ShieldCase{
            "TwoShieldsStillAbsorbOne", {E::onShieldActivated, E::onShieldActivated}, 2, true, 1, 0, 1, 0},
        ShieldCase{
            "CounterAttackStrikesTheBossOnce", {E::onShieldCounterAttack_Activated}, 2, true, 1, 1, 0, 1},
        ShieldCase{"PlainShieldKeepsTheCounterAttack",
                   {E::onShieldCounterAttack_Activated, E::onShieldActivated},
                   1,
                   true,
                   0,
                   1,
                   0,
                   1},
        ShieldCase{"CounterAttackWithoutABossStillAbsorbs",
                   {E::onShieldCounterAttack_Activated},
                   1,
                   false,
                   0,
                   0,
                   0,
                   1},
        ShieldCase{"NoLossAfterAWin", {E::onPlayerWin}, 2, true, 0, 0, 0, 0},
        ShieldCase{
            "AWinAfterAShieldKeepsItQuiet", {E::onShieldActivated, E::onPlayerWin}, 2, true, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<ShieldCase>& info) { return std::string(info.param.name); });

TEST_F(HelicopterWorld, HitsAfterALossKeepRaisingItAndTheLevelFlowCountsTheFirst) {
    game::HelicopterController* heli = SpawnHelicopter({0, 20, -40});
    auto* health = heli->object().GetComponent<game::HelicopterHealth>();
    EventCounter* losses = Count(Event::onPlayerLose);
    harness.Frame();
    health->TakeDamage(100);
    // A shield still works after a loss, so three hits give two losses: the first and the third.
    game::EventManager::TriggerEvent(Event::onShieldActivated);
    health->TakeDamage(100);  // absorbed
    health->TakeDamage(100);
    EXPECT_EQ(losses->heard, 2);
}

}  // namespace
}  // namespace heli_test
