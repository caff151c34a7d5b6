// The strike boosters in the play scene: how many projectiles each use fires, when, with which
// share, and when the activation object switches itself off.
#include <gtest/gtest.h>

#include <vector>

#include "BoosterFixture.h"
#include "boosters/BoosterBaseFunction.h"
#include "boosters/BoosterBombs.h"
#include "boosters/HommingMissle.h"
#include "boosters/LazerBeamCollisionCheck.h"
#include "boosters/StrikeBoosters.h"
#include "boss/BossBehavior.h"
#include "core/PurposePools.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

namespace test {
namespace {

using game::BoosterSystemType;

// Puts the booster under test in slot 0 of a fresh play scene and finds the projectiles its press
// sends out. Tests that vary the quantity set it on the activation object after EnterWith and
// before the press, then compare the damage of the projectiles with the kind's figure divided by
// that quantity.
class StrikeTest : public BoosterTest {
protected:
    /// The play scene with one slot holding `kind`, owned `owned` times.
    game::BoosterMainPlaySceneController& EnterWith(BoosterSystemType kind, int owned = 3) {
        std::vector<int> inventory(12, 0);
        inventory[std::size_t(kind)] = owned;
        const int k = int(kind);
        // The other two slots must differ from slot 0, or the bar would replace the kind under
        // test. Kind 0 gives {0, 1, 1}, kind 1 gives {1, 0, 2} and kind 4 gives {4, 0, 1}.
        return EnterPlay({k, k == 0 ? 1 : 0, k == 1 ? 2 : 1}, inventory);
    }
    template <class T>
    T* Booster(BoosterSystemType kind) {
        return bar->boosterScriptObject_All[std::size_t(kind)]->GetComponent<T>();
    }
    bool BoosterOn(BoosterSystemType kind) {
        return bar->boosterScriptObject_All[std::size_t(kind)]->activeSelf();
    }
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> live;
        for (T* p : harness.engine().FindAll<T>())
            if (p->object().activeInHierarchy()) live.push_back(p);
        return live;
    }
    float Figure(BoosterSystemType kind) { return kFigures[std::size_t(kind)]; }
    // Damage per use, indexed by kind: Bazooka_Normal is 4, so 2500. ProjectileFixture.h holds the
    // same twelve values, so a change in the booster data touches both tables.
    static constexpr float kFigures[12] = {0, 0, 3000, 6000, 2500, 5000, 3000, 6000, 8000, 4000, 0, 9000};
};

TEST_F(StrikeTest, TheBomberDropsItsWholeQuantityAtOnceEachWithItsShare) {
    for (int quantity : {1, 4}) {
        auto& slots = EnterWith(BoosterSystemType::B52_Normal);
        // Fetched again in each round because EnterWith sets up the scene anew, and set before the
        // press, which drops the bombs at once. With 4 bombs each carries a quarter of the figure,
        // with 1 the whole.
        Booster<game::BoosterB52>(BoosterSystemType::B52_Normal)->B52_Quantity = quantity;
        slots.booster_Btns[0]->Click();
        EXPECT_FALSE(BoosterOn(BoosterSystemType::B52_Normal));  // within the press
        const auto bombs = Live<game::B52BulletCheckCollision>();
        ASSERT_EQ(int(bombs.size()), quantity);
        const engine::Vec3 player = game::PlayerController::instance()->transform().position();
        for (auto* bomb : bombs) {
            EXPECT_FLOAT_EQ(bomb->damage, Figure(BoosterSystemType::B52_Normal) / float(quantity));
            EXPECT_EQ(bomb->transform().localScale(), engine::Vec3(30.0f));
            // No frame has run since the press, so this is still the release point: 20 to 29 below
            // the player's z.
            const engine::Vec3 offset = bomb->transform().position() - player;
            EXPECT_GE(offset.z, -29.0f - 1e-3f);  // a draw at the end of the range, after float rounding
            EXPECT_LE(offset.z, -20.0f + 1e-3f);
            EXPECT_GT(glm::length(bomb->GetComponent<engine::Rigidbody>()->velocity()), 59.0f);
        }
    }
}

TEST_F(StrikeTest, TheBazookaBlocksShootingWhileItFiresAndASecondPressStartsAndSpendsNothing) {
    auto& slots = EnterWith(BoosterSystemType::Bazooka_Normal);
    Booster<game::BoosterBazooka>(BoosterSystemType::Bazooka_Normal)->Bazooka_Quantity = 2;
    game::PlayerController* player = game::PlayerController::instance();
    // Set to true first, so that the false seen after the press is a change made by the booster.
    player->canShoot = true;
    slots.booster_Btns[0]->Click();
    slots.booster_Btns[0]->Click();
    EXPECT_EQ(save->gunSaveClass.boosterInventory_Amount[4], 2);  // the second press spent nothing
    EXPECT_FALSE(player->canShoot);
    // About half a second passes before each of the two rockets and again before shooting is given
    // back: none at 0.45, one at 0.55, two at 1.05, finished at 1.55. A second sequence started by
    // the extra press would show as further rockets.
    harness.Seconds(0.45);
    EXPECT_TRUE(Live<game::BazookaBulletCheckCollision>().empty());
    harness.Seconds(0.1);
    ASSERT_EQ(Live<game::BazookaBulletCheckCollision>().size(), 1u);
    EXPECT_FLOAT_EQ(Live<game::BazookaBulletCheckCollision>()[0]->damage,
                    Figure(BoosterSystemType::Bazooka_Normal) / 2);
    harness.Seconds(0.5);
    EXPECT_EQ(Live<game::BazookaBulletCheckCollision>().size(), 2u);  // one sequence only
    EXPECT_FALSE(player->canShoot);
    EXPECT_TRUE(BoosterOn(BoosterSystemType::Bazooka_Normal));
    harness.Seconds(0.5);
    EXPECT_TRUE(player->canShoot);
    EXPECT_FALSE(BoosterOn(BoosterSystemType::Bazooka_Normal));
}

TEST_F(StrikeTest, TheLaserRunsOnRealTimeWithOneWholeBeamOrSeveralSharedOnes) {
    for (int quantity : {1, 3}) {
        auto& slots = EnterWith(BoosterSystemType::LazerBeam_Normal);
        auto* laser = Booster<game::BoosterLazerBeam>(BoosterSystemType::LazerBeam_Normal);
        laser->LazerBeam_Quantity = quantity;
        engine::Time::SetTimeScale(0);  // a pause does not hold it
        slots.booster_Btns[0]->Click();
        ASSERT_TRUE(laser->lightEffect);
        EXPECT_EQ(laser->lightEffect->name(), quantity > 1 ? "lazer_light_enhanced" : "lazer_light_normal");
        EXPECT_TRUE(laser->local_WarningObj);
        // In real seconds from the press: no beam at 0.95, the first at 1.05. A single beam ends
        // the booster there with the full 3000; three beams are all out by 1.65 with a share of
        // 1000, and the object is off by 1.95.
        harness.Seconds(0.95);
        EXPECT_TRUE(Live<game::LazerBeamCollisionCheck>().empty());
        harness.Seconds(0.1);
        ASSERT_EQ(Live<game::LazerBeamCollisionCheck>().size(), 1u);
        if (quantity == 1) {
            EXPECT_FALSE(BoosterOn(BoosterSystemType::LazerBeam_Normal));
            EXPECT_FLOAT_EQ(Live<game::LazerBeamCollisionCheck>()[0]->damage,
                            Figure(BoosterSystemType::LazerBeam_Normal));
        } else {
            harness.Seconds(0.6);
            const auto beams = Live<game::LazerBeamCollisionCheck>();
            EXPECT_EQ(beams.size(), 3u);
            for (auto* beam : beams) {
                if (!beam->hasBossTakeDamage) {
                    EXPECT_FLOAT_EQ(beam->damage, Figure(BoosterSystemType::LazerBeam_Normal) / 3);
                }
            }
            EXPECT_TRUE(BoosterOn(BoosterSystemType::LazerBeam_Normal));
            harness.Seconds(0.3);
            EXPECT_FALSE(BoosterOn(BoosterSystemType::LazerBeam_Normal));
        }
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(StrikeTest, TheVolleyLaunchesTenMissilesOnItsScheduleAndAPauseHoldsIt) {
    auto& slots = EnterWith(BoosterSystemType::RainBullet);
    slots.booster_Btns[0]->Click();
    const double start = engine::Time::time();
    std::vector<double> launches;
    std::size_t seen = 0;
    bool paused = false;
    while (BoosterOn(BoosterSystemType::RainBullet) && engine::Time::time() - start < 5) {
        // Pauses once, between the second missile at 0.9 and the third at 1.1. A volley on real
        // time would launch more during the paused second, and those would be stamped soon after
        // 1.0, too early for the later entries in the schedule.
        if (!paused && engine::Time::time() - start > 1.0) {
            engine::Time::SetTimeScale(0);
            harness.Seconds(1);  // game time stands still, and so does the volley
            engine::Time::SetTimeScale(1);
            paused = true;
        }
        harness.Frame();
        const auto live = Live<game::HommingMissle>();
        // Adds one stamp for each missile by which the live count has grown since the last look.
        // This counts on launched missiles staying live until the volley is over.
        for (; seen < live.size(); ++seen) launches.push_back(engine::Time::time() - start);
    }
    // A first wait of 0.7, then four gaps of 0.2 and five of 0.1.
    const double expected[] = {0.7, 0.9, 1.1, 1.3, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0};
    ASSERT_EQ(launches.size(), 10u);
    // Each wait ends on the first frame that reaches it, so every wait may add up to one frame.
    const double frame = harness.step();
    // Missile i follows i + 1 waits, so the third is due from 1.1 up to 1.1 plus three frames. The
    // booster ends one more 0.1 wait after the last launch, hence 2.1 and eleven frames below.
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_GE(launches[i], expected[i] - 1e-6) << "missile " << i;
        EXPECT_LE(launches[i], expected[i] + double(i + 1) * frame + 1e-6) << "missile " << i;
    }
    EXPECT_NEAR(engine::Time::time() - start, 2.1, 11 * frame);
    // The share is a fiftieth although ten missiles fly: 4000 / 50 = 80 each.
    for (auto* missile : Live<game::HommingMissle>())
        EXPECT_FLOAT_EQ(missile->damage, Figure(BoosterSystemType::RainBullet) / 50);
}

TEST_F(StrikeTest, TheNuclearBombFallsFromAHundredAboveTheBossCentreWithTheWholeFigure) {
    auto& slots = EnterWith(BoosterSystemType::NuclearBomb);
    slots.booster_Btns[0]->Click();
    EXPECT_FALSE(BoosterOn(BoosterSystemType::NuclearBomb));
    const auto bombs = Live<game::B52BulletCheckCollision>();
    ASSERT_EQ(bombs.size(), 1u);
    // The nuclear bomb uses the same component as the bomber's bombs, so the type field is what
    // tells them apart.
    EXPECT_EQ(bombs[0]->boosterType, BoosterSystemType::NuclearBomb);
    EXPECT_FLOAT_EQ(bombs[0]->damage, Figure(BoosterSystemType::NuclearBomb));
    const engine::Vec3 centre = game::BossBehavior::instance()->GetCenterPosition();
    EXPECT_NEAR(bombs[0]->transform().position().y - centre.y, 100.0f, 1e-3f);
}

TEST_F(StrikeTest, TheOlderLaunchersFireFromTheBoosterBulletListsWhenCalled) {
    // Entered for the scene's bullet lists. The booster is not pressed, so the live copies counted
    // below come from the launchers.
    EnterWith(BoosterSystemType::B52_Normal);
    game::BoosterBulletPool* lists = game::BoosterBulletPool::instance();
    ASSERT_NE(lists, nullptr);
    // Entries may be null or switched off, and both are skipped. The list keeps ownership; the
    // pointers returned are borrowed.
    const auto liveIn = [](const game::PooledList& list) {
        std::vector<engine::SceneObject*> live;
        for (const auto& copy : list.copies)
            if (copy && copy->activeSelf()) live.push_back(copy.get());
        return live;
    };
    engine::Engine& e = harness.engine();
    auto* bomber = e.CreateObject("older bomber")->AddComponent<game::B52Launcher>();
    bomber->warningObject = engine::TemplateRef(e.content().LoadTemplate("boosters/warning_marker"));
    const engine::Vec3 hit(10, 0, -40);
    bomber->Shoot(engine::Vec3(0, 0, 1), hit);
    const auto bombs = liveIn(lists->B52BulletList);
    ASSERT_EQ(int(bombs.size()), game::B52Launcher::kBombs);
    for (engine::SceneObject* bomb : bombs) {
        const engine::Vec3 offset = bomb->transform().position() - hit;
        EXPECT_GE(offset.y, 150.0f);
        EXPECT_LT(offset.y, 300.0f);
        EXPECT_LT(std::abs(offset.x), 60.5f);
    }
    EXPECT_NE(harness.Find("warning_marker"), nullptr);

    auto* bazooka = e.CreateObject("older bazooka")->AddComponent<game::BazookaLauncher>();
    engine::SceneObject* muzzle = e.CreateObject("older muzzle");
    muzzle->transform().SetPosition(engine::Vec3(1, 2, 3));
    // The rocket has to leave from this muzzle, not from the launcher's own place; the distance
    // check below leaves room for rounding alone.
    bazooka->firePoint = muzzle;
    bazooka->Shoot(engine::Vec3(0, 0, 5), hit);
    const auto rockets = liveIn(lists->BazookaBulletList);
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_LT(glm::length(rockets[0]->transform().position() - engine::Vec3(1, 2, 3)), 1e-4f);
    EXPECT_TRUE(liveIn(lists->LazerBeamBulletList).empty());
}

}  // namespace
}  // namespace test
