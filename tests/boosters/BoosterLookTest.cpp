// What a player sees of each booster on the real slot bar: the launch feedback that announces it,
// the bazooka model in the player's hands, and each Enhanced kind dealing its own damage row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoosterFixture.h"
#include "boosters/BoosterProjectile.h"
#include "boosters/BoosterSystemSO.h"
#include "boosters/StrikeBoosters.h"
#include "platform/effects/EffectSequence.h"
#include "player/PlayerController.h"

namespace test {
namespace {

using game::BoosterSystemType;

class BoosterLook : public BoosterTest {
protected:
    /// The play scene with slot 0 holding `kind`; returns after its first frame.
    void EnterWith(BoosterSystemType kind) {
        std::vector<int> inventory(12, 0);
        inventory[std::size_t(kind)] = 3;
        const int k = int(kind);
        EnterPlay({k, k == 0 ? 1 : 0, k == 1 ? 2 : 1}, inventory);
        harness.engine().System<engine::EffectSystem>().ClearLog();
    }
    int Plays(const std::string& sequence) {
        int plays = 0;
        for (const engine::EffectLogEntry& e : harness.engine().System<engine::EffectSystem>().log())
            plays += e.sequence == sequence && e.step == "Play";
        return plays;
    }
    std::vector<game::BoosterProjectile*> LiveProjectiles() {
        std::vector<game::BoosterProjectile*> live;
        for (game::BoosterProjectile* p : harness.engine().FindAll<game::BoosterProjectile>())
            if (p->object().activeInHierarchy()) live.push_back(p);
        return live;
    }
};

struct FeedbackRow {
    const char* name;
    BoosterSystemType kind;
    const char* feedback;  // the sequence the press plays
    double firstLaunch;    // seconds from the press to its first launch
};

class BoosterFeedback : public BoosterLook, public testing::WithParamInterface<FeedbackRow> {};

TEST_P(BoosterFeedback, EachLaunchPlaysItsFeedbackAndShowsItsBanner) {
    const FeedbackRow& row = GetParam();
    EnterWith(row.kind);
    engine::SceneObject* feedback = harness.Find(row.feedback);
    ASSERT_NE(feedback, nullptr) << row.feedback;
    bar->booster_Btns[0]->Click();
    harness.Seconds(row.firstLaunch + 0.05);
    EXPECT_EQ(Plays(row.feedback), 1);
    // A banner the sequence shows reads while the strike comes and clears afterwards.
    engine::EffectStep* shown =
        feedback->GetComponent<engine::EffectSequence>()->FindStep(engine::EffectStepType::SetActive);
    if (!shown) return;
    ASSERT_TRUE(shown->target);
    EXPECT_TRUE(shown->target->activeInHierarchy());
    harness.Seconds(2);
    EXPECT_FALSE(shown->target->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BoosterFeedback,
    testing::Values(
        FeedbackRow{"Shield", BoosterSystemType::Shield, "Shield_Active_Indicator", 0},
        FeedbackRow{"CounterShield", BoosterSystemType::Shield_CounterAttack,
                    "CounterAttackShield_Active_Indicator", 0},
        FeedbackRow{"B52Normal", BoosterSystemType::B52_Normal, "B52Launcher_FB", 0},
        FeedbackRow{"B52Enhanced", BoosterSystemType::B52_Enhanced, "B52Launcher_FB", 0},
        FeedbackRow{"BazookaNormal", BoosterSystemType::Bazooka_Normal, "BazookaLauncher_FB", 0.5},
        FeedbackRow{"BazookaEnhanced", BoosterSystemType::Bazooka_Enhanced, "BazookaLauncher_FB", 0.5},
        FeedbackRow{"LaserNormal", BoosterSystemType::LazerBeam_Normal, "LazerBeamLauncher_FB", 0},
        FeedbackRow{"LaserEnhanced", BoosterSystemType::LazerBeam_Enhanced, "LazerBeamLauncher_FB", 0},
        FeedbackRow{"Allies", BoosterSystemType::HelicopterBomb, "HelicopterBomb_Launcher_FB", 0},
        FeedbackRow{"Volley", BoosterSystemType::RainBullet, "RainBullet_Launcher_FB", 0},
        FeedbackRow{"Nuke", BoosterSystemType::NuclearBomb, "NuclearBomb_Launcher_FB", 0}),
    [](const testing::TestParamInfo<FeedbackRow>& info) { return std::string(info.param.name); });

TEST_F(BoosterLook, TheBazookaIsHeldAtThePlayersMuzzleAndFiresFromItsOwnMuzzle) {
    EnterWith(BoosterSystemType::Bazooka_Enhanced);
    auto* bazooka = bar->boosterScriptObject_All[std::size_t(BoosterSystemType::Bazooka_Enhanced)]
                        ->GetComponent<game::BoosterBazooka>();
    ASSERT_TRUE(bazooka->bazookaGun);
    ASSERT_TRUE(bazooka->firePoint);
    EXPECT_FALSE(bazooka->bazookaGun->activeInHierarchy());
    bar->booster_Btns[0]->Click();
    const game::PlayerController* player = game::PlayerController::instance();
    EXPECT_TRUE(bazooka->bazookaGun->activeInHierarchy());
    EXPECT_EQ(bazooka->bazookaGun->transform().parent(), &player->firePoint->transform());
    harness.Seconds(0.5);
    const engine::Vec3 muzzle = bazooka->firePoint->transform().position();
    harness.Frame();
    const auto rockets = LiveProjectiles();
    ASSERT_EQ(rockets.size(), 1u);
    // Launched from the bazooka's muzzle this frame: it has flown at most one frame's distance.
    EXPECT_LT(glm::length(rockets[0]->transform().position() - muzzle), 110.0f * 2 * float(harness.step()));
    harness.Seconds(0.5 * bazooka->Bazooka_Quantity + 0.1);
    EXPECT_FALSE(bazooka->bazookaGun->activeInHierarchy());
}

struct KindRow {
    const char* name;
    BoosterSystemType kind;
    double sequenceSeconds;  // long enough for every projectile of one use to leave
};

class KindDamage : public BoosterLook, public testing::WithParamInterface<KindRow> {};

int QuantityOf(engine::SceneObject& activation) {
    if (auto* b52 = activation.GetComponent<game::BoosterB52>()) return b52->B52_Quantity;
    if (auto* bazooka = activation.GetComponent<game::BoosterBazooka>()) return bazooka->Bazooka_Quantity;
    if (auto* laser = activation.GetComponent<game::BoosterLazerBeam>()) return laser->LazerBeam_Quantity;
    return 0;
}

TEST_P(KindDamage, EveryProjectileOfAUseCarriesItsOwnKindAndDealsItsShareOfThatRow) {
    const KindRow& row = GetParam();
    EnterWith(row.kind);
    engine::SceneObject& activation = *bar->boosterScriptObject_All[std::size_t(row.kind)];
    const int quantity = QuantityOf(activation);
    ASSERT_GT(quantity, 0);
    bar->booster_Btns[0]->Click();
    std::vector<game::BoosterProjectile*> seen;
    const double start = engine::Time::realtimeSinceStartup();
    while (engine::Time::realtimeSinceStartup() - start < row.sequenceSeconds) {
        harness.Frame();
        for (game::BoosterProjectile* p : LiveProjectiles())
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    }
    ASSERT_EQ(int(seen.size()), quantity);
    for (game::BoosterProjectile* p : seen) {
        EXPECT_EQ(p->boosterType, row.kind);
        const float figure = p->boosterSO->boosterTotalDamage[std::size_t(row.kind)];
        EXPECT_GT(figure, 0);
        EXPECT_FLOAT_EQ(p->damage, figure / float(quantity));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindDamage,
    testing::Values(KindRow{"B52Normal", BoosterSystemType::B52_Normal, 0.1},
                    KindRow{"B52Enhanced", BoosterSystemType::B52_Enhanced, 0.1},
                    KindRow{"BazookaNormal", BoosterSystemType::Bazooka_Normal, 1.2},
                    KindRow{"BazookaEnhanced", BoosterSystemType::Bazooka_Enhanced, 2.2},
                    KindRow{"LaserNormal", BoosterSystemType::LazerBeam_Normal, 1.2},
                    KindRow{"LaserEnhanced", BoosterSystemType::LazerBeam_Enhanced, 2.2}),
    [](const testing::TestParamInfo<KindRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
