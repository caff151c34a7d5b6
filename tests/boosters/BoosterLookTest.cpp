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
#include "platform/render/Camera.h"
#include "player/HelicopterController.h"
#include "player/HelicopterHealth.h"
#include "player/PlayerController.h"
#include "player/ShieldBehavior.h"
#include "support/ScreenFootprint.h"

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

TEST_F(BoosterLook, TheBazookaShowsBesideTheHelicopterAndFiresFromItsOwnMuzzle) {
    EnterWith(BoosterSystemType::Bazooka_Enhanced);
    auto* bazooka = bar->boosterScriptObject_All[std::size_t(BoosterSystemType::Bazooka_Enhanced)]
                        ->GetComponent<game::BoosterBazooka>();
    ASSERT_TRUE(bazooka->bazookaGun);
    ASSERT_TRUE(bazooka->firePoint);
    EXPECT_FALSE(bazooka->bazookaGun->activeInHierarchy());
    // The opening over and the view behind the helicopter live.
    for (int i = 0; i < 64 * 20 && !game::PlayerController::instance()->canShoot; ++i) harness.Frame();
    harness.Seconds(1);
    bar->booster_Btns[0]->Click();
    EXPECT_TRUE(bazooka->bazookaGun->activeInHierarchy());
    harness.Seconds(0.5);
    const engine::Vec3 muzzle = bazooka->firePoint->transform().position();
    // The player sees the tube's mouth: on screen and clear of the helicopter's body.
    const engine::Camera& view = *engine::Camera::Main();
    const engine::Vec3 onScreen = view.WorldToScreenPoint(muzzle);
    EXPECT_GT(onScreen.z, 0);
    EXPECT_TRUE(onScreen.x > 0 && onScreen.x < float(view.pixelWidth()) && onScreen.y > 0 &&
                onScreen.y < float(view.pixelHeight()));
    engine::SceneObject* body = ChildNamed(game::HelicopterController::instance()->object(), "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(MayHide(view, *body, muzzle));
    harness.Frame();
    const auto rockets = LiveProjectiles();
    ASSERT_EQ(rockets.size(), 1u);
    // Launched from the bazooka's muzzle this frame: it has flown at most one frame's distance.
    EXPECT_LT(glm::length(rockets[0]->transform().position() - muzzle), 110.0f * 2 * float(harness.step()));
    // Its waits count game time, which a boss throw's slow motion stretches.
    for (int i = 0; i < 64 * 10 && bazooka->bazookaGun->activeInHierarchy(); ++i) harness.Frame();
    EXPECT_FALSE(bazooka->bazookaGun->activeInHierarchy());
}

// The bubble on the helicopter is up exactly while a shield is: from the press until the hit it absorbs.
struct ShieldRow {
    const char* name;
    BoosterSystemType kind;
    const char* bubble;  // the helicopter's bubble this kind raises
};

class ShieldBubble : public BoosterLook, public testing::WithParamInterface<ShieldRow> {
protected:
    void Hit() {
        game::HelicopterController::instance()->object().GetComponent<game::HelicopterHealth>()->TakeDamage(
            100);
    }
    bool Shown(const char* bubble) { return harness.Find(bubble)->activeInHierarchy(); }
};

TEST_P(ShieldBubble, TheBubbleSurroundsTheHelicopterFromThePressUntilTheHitItAbsorbs) {
    const ShieldRow& row = GetParam();
    EnterWith(row.kind);
    engine::SceneObject* bubble = harness.Find(row.bubble);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(bubble->GetComponent<game::ShieldBehavior>(), nullptr);
    EXPECT_FALSE(bubble->activeInHierarchy());
    bar->booster_Btns[0]->Click();
    harness.Seconds(5);
    EXPECT_TRUE(bubble->activeInHierarchy());
    // It surrounds the helicopter: the helicopter's centre lies inside the bubble's extent.
    const engine::Vec3 centre = game::HelicopterController::instance()->transform().position();
    const engine::Vec3 half = bubble->transform().lossyScale() * 0.5f;
    const engine::Vec3 off = glm::abs(centre - bubble->transform().position());
    EXPECT_TRUE(off.x < half.x && off.y < half.y && off.z < half.z);
    const int losses = Raised(game::PlaySceneEvent::onPlayerLose);
    Hit();
    harness.Frame();
    EXPECT_EQ(Raised(game::PlaySceneEvent::onPlayerLose), losses);
    EXPECT_FALSE(Shown("Shield"));
    EXPECT_FALSE(Shown("CounterAttackShield"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShieldBubble,
                         testing::Values(ShieldRow{"Shield", BoosterSystemType::Shield, "Shield"},
                                         ShieldRow{"CounterShield", BoosterSystemType::Shield_CounterAttack,
                                                   "CounterAttackShield"}),
                         [](const testing::TestParamInfo<ShieldRow>& info) {
                             return std::string(info.param.name);
                         });

// A plain shield pressed over the counter-attack one keeps one shield up: one hit takes every bubble down.
TEST_F(BoosterLook, OneHitTakesDownEveryBubbleOfTheShieldItAbsorbs) {
    std::vector<int> inventory(12, 0);
    inventory[0] = inventory[1] = 2;
    EnterPlay({1, 0, 2}, inventory);
    bar->booster_Btns[0]->Click();  // counter-attack
    bar->booster_Btns[1]->Click();  // plain, while the counter-attack is up
    harness.Frame();
    EXPECT_TRUE(harness.Find("CounterAttackShield")->activeInHierarchy());
    game::HelicopterController::instance()->object().GetComponent<game::HelicopterHealth>()->TakeDamage(100);
    harness.Frame();
    EXPECT_FALSE(harness.Find("Shield")->activeInHierarchy());
    EXPECT_FALSE(harness.Find("CounterAttackShield")->activeInHierarchy());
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
