// Booster projectiles: each one's share of its kind's damage, the bombs' flight test and blast, the
// laser beam's single hit and wind-down, and the homing missile's hit.
#include <gtest/gtest.h>

#include <functional>

#include "ProjectileFixture.h"
#include "boosters/BoosterBombs.h"
#include "boosters/HommingMissle.h"
#include "boosters/LazerBeamCollisionCheck.h"
#include "platform/math/Math.h"
#include "platform/time/Time.h"

namespace test {
namespace {

using game::BoosterSystemType;

struct ShareRow {
    const char* name;
    std::function<game::BoosterProjectile*(ProjectileTest&, float)> launch;
    BoosterSystemType kind;
    // The division is what the launcher passes in; the expected fraction is not always one over
    // it. An ally bomb launched with 12 takes 1/72, a twelfth of a sixth, and a missile launched
    // with 10 takes 1/50, a tenth of a fifth, while a missile launched with 1 keeps the whole
    // figure.
    float division;
    float expectedOverFigure;
};

class ProjectileShare : public ProjectileTest, public testing::WithParamInterface<ShareRow> {
public:
    // Wraps the typed launch so that rows for different projectile classes share one function
    // type. The lambda captures the template name as a bare pointer, so the string has to outlive
    // the registered rows; string literals do.
    template <class T>
    static std::function<game::BoosterProjectile*(ProjectileTest&, float)> Of(const char* templ) {
        return [templ](ProjectileTest& t, float division) -> game::BoosterProjectile* {
            return t.Launch<T>(templ, engine::Vec3(0, 500, 0), division);
        };
    }
};

TEST_P(ProjectileShare, TakesItsShareOfTheKindsFigure) {
    const ShareRow& row = GetParam();
    game::BoosterProjectile* projectile = row.launch(*this, row.division);
    // Stops here on a failed launch, since the next two checks read through the pointer.
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(projectile->boosterType, row.kind);
    EXPECT_FLOAT_EQ(projectile->damage, Figure(row.kind) * row.expectedOverFigure);
}

// The row names become part of the test names, so they have to be unique and made of plain letters
// and digits. Kinds with a rule of their own need two rows or a telling division: the missile's
// extra fifth shows at 10 but must not show at 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProjectileShare,
    testing::Values(
        ShareRow{"BomberWhole", ProjectileShare::Of<game::B52BulletCheckCollision>("boosters/b52_bomb"),
                 BoosterSystemType::B52_Normal, 1, 1.0f},
        ShareRow{"BomberQuarter", ProjectileShare::Of<game::B52BulletCheckCollision>("boosters/b52_bomb"),
                 BoosterSystemType::B52_Normal, 4, 0.25f},
        ShareRow{"AllyBombSixthThenTwelfth",
                 ProjectileShare::Of<game::AllyBombCollisionCheck>("boosters/ally_bomb"),
                 BoosterSystemType::HelicopterBomb, 12, 1.0f / 72},
        ShareRow{"BazookaWhole",
                 ProjectileShare::Of<game::BazookaBulletCheckCollision>("boosters/bazooka_rocket"),
                 BoosterSystemType::Bazooka_Normal, 1, 1.0f},
        ShareRow{"BazookaHalf",
                 ProjectileShare::Of<game::BazookaBulletCheckCollision>("boosters/bazooka_rocket"),
                 BoosterSystemType::Bazooka_Normal, 2, 0.5f},
        ShareRow{"LaserThird", ProjectileShare::Of<game::LazerBeamCollisionCheck>("boosters/lazer_beam"),
                 BoosterSystemType::LazerBeam_Normal, 3, 1.0f / 3},
        ShareRow{"MissileAloneTakesTheWholeFigure",
                 ProjectileShare::Of<game::HommingMissle>("boosters/homing_missile"),
                 BoosterSystemType::RainBullet, 1, 1.0f},
        ShareRow{"MissileOfTenTakesAFiftieth",
                 ProjectileShare::Of<game::HommingMissle>("boosters/homing_missile"),
                 BoosterSystemType::RainBullet, 10, 1.0f / 50}),
    [](const testing::TestParamInfo<ShareRow>& info) { return std::string(info.param.name); });

// At 60 units a second the bomb meets the wall's near face, z = 14, after about 0.23 s. The three
// waits therefore end about 0.25, 1.25 and 2.25 s after the explosion, on both sides of the
// two-second switch-off.
TEST_F(ProjectileTest, ABombHittingABuildingBlastsTheBossNearbyOnceAndSwitchesOffTwoSecondsLater) {
    Box("building", engine::Vec3(0, 0, 15), engine::Vec3(10, 10, 2), "Building");
    BossPartStandIn* boss = BossPart(engine::Vec3(0, 0, 30));
    // Both parts lie within the blast, yet only the first may take damage; without this second
    // part a blast that hit every part would pass unnoticed.
    BossPartStandIn* head = BossPart(engine::Vec3(0, 3, 30), engine::Vec3(2.0f));  // second in the overlap
    auto* bomb = Launch<game::B52BulletCheckCollision>("boosters/b52_bomb", engine::Vec3(0, 0, 0), 1,
                                                       engine::Vec3(0, 0, 60));
    harness.Seconds(0.5);
    EXPECT_TRUE(bomb->startCounterLiveTime);
    EXPECT_EQ(boss->hits, 1);
    EXPECT_FLOAT_EQ(boss->total, Figure(BoosterSystemType::B52_Normal));
    EXPECT_EQ(head->hits, 0);
    const float stoppedZ = bomb->transform().position().z;
    EXPECT_GT(stoppedZ, 14.0f);  // at the end of the segment that met the wall
    harness.Seconds(1.0);        // 1.25 s after the explosion
    // Exact equality is meant: an exploded bomb must not move at all while it waits to switch off.
    EXPECT_EQ(bomb->transform().position().z, stoppedZ);
    EXPECT_TRUE(bomb->object().activeSelf());
    harness.Seconds(1.0);
    EXPECT_FALSE(bomb->object().activeSelf());
    EXPECT_EQ(boss->hits, 1);
}

// The trap's near face is at z = 8, reached in under 0.15 s, so most of the second is spent after
// the hit. A bomb that kept reacting to the trap or the boss on later frames would push the counts
// above one.
TEST_F(ProjectileTest, ABombHittingATrapSetsItOffOnceAndStillBlastsTheBoss) {
    auto* trap =
        Box("trap", engine::Vec3(0, 0, 10), engine::Vec3(4.0f), "Trap", 12)->AddComponent<TrapStandIn>();
    BossPartStandIn* boss = BossPart(engine::Vec3(0, 0, 22));
    Launch<game::AllyBombCollisionCheck>("boosters/ally_bomb", engine::Vec3(0, 0, 0), 12,
                                         engine::Vec3(0, 0, 60));
    harness.Seconds(1);
    EXPECT_EQ(trap->explosions, 1);
    EXPECT_EQ(trap->activations, 1);
    EXPECT_EQ(boss->hits, 1);
    EXPECT_FLOAT_EQ(boss->total, Figure(BoosterSystemType::HelicopterBomb) / 72);
}

TEST_F(ProjectileTest, ABombThatHitsNothingSwitchesOffAtTheEndOfItsLife) {
    // The rows hold the scene object instead of the typed projectile, because the two bombs are
    // different classes and only their active state matters here.
    struct Row {
        std::function<engine::SceneObject*()> launch;
        double life;
    };
    const Row rows[] = {
        {[&] {
             return &Launch<game::B52BulletCheckCollision>("boosters/b52_bomb", engine::Vec3(0))->object();
         },
         8},
        {[&] {
             return &Launch<game::AllyBombCollisionCheck>("boosters/ally_bomb", engine::Vec3(50, 0, 0), 12)
                         ->object();
         },
         5},
    };
    for (const Row& row : rows) {
        // Launched inside the loop, so each life is measured from its own launch. The checks sit
        // 0.1 s either side of the end: 7.9 and 8.1 s for the first row, 4.9 and 5.1 s for the
        // second.
        engine::SceneObject* bomb = row.launch();
        const double start = engine::Time::time();
        harness.Seconds(row.life - 0.1);
        EXPECT_TRUE(bomb->activeSelf());
        harness.Seconds(0.2);
        EXPECT_FALSE(bomb->activeSelf()) << "life " << row.life << ", " << engine::Time::time() - start;
    }
}

TEST_F(ProjectileTest, ARocketIgnoresOtherSurfacesAndItsBlastConsidersOnlyFiveColliders) {
    Box("ground", engine::Vec3(0, 0, 10), engine::Vec3(10, 10, 1), "Untagged", 14);
    BossPartStandIn* boss = BossPart(engine::Vec3(0, 0, 30));
    auto* rocket = Launch<game::BazookaBulletCheckCollision>("boosters/bazooka_rocket", engine::Vec3(0), 1,
                                                             engine::Vec3(0, 0, 60));
    harness.Seconds(0.5);
    EXPECT_EQ(boss->hits, 1);  // flew through the ground slab
    EXPECT_TRUE(rocket->startCounterLiveTime);

    // Five hittable colliders joined before the boss part fill the blast's walk.
    for (int i = 0; i < 5; ++i)
        Box("crate", engine::Vec3(100 + i, 0, 22), engine::Vec3(1.0f), "Untagged", 12);
    // Has to be created after the crates: the blast walks colliders in the order they joined, so
    // this part is sixth and falls outside the five. The offset of 100 on x keeps this half apart
    // from the first boss part.
    BossPartStandIn* late = BossPart(engine::Vec3(100, 0, 30));
    Launch<game::BazookaBulletCheckCollision>("boosters/bazooka_rocket", engine::Vec3(100, 0, 0), 1,
                                              engine::Vec3(0, 0, 60));
    // In 0.7 s a rocket at 60 units a second could cover 42 units, past both the crates and the
    // part, so zero hits cannot come from checking too early.
    harness.Seconds(0.7);
    EXPECT_EQ(late->hits, 0);
}

TEST_F(ProjectileTest, ALaserBeamHitsTheBossOnceAndWindsDownOnRealTime) {
    BossPartStandIn* boss = BossPart(engine::Vec3(0, 5, 0));
    auto* beam = Launch<game::LazerBeamCollisionCheck>("boosters/lazer_beam", engine::Vec3(0), 3);
    harness.Frames(3);
    EXPECT_EQ(boss->hits, 1);
    EXPECT_FLOAT_EQ(boss->total, Figure(BoosterSystemType::LazerBeam_Normal) / 3);
    // Game time stands still from here on, so only real time can bring the beam to its end, which
    // has to fall between 2.9 and 3.1 s after this point.
    engine::Time::SetTimeScale(0);
    harness.Seconds(2.9);
    EXPECT_TRUE(beam->object().activeSelf());
    harness.Seconds(0.2);
    EXPECT_FALSE(beam->object().activeSelf());
    EXPECT_EQ(boss->hits, 1);
    // The time scale is set through a static call and is not tied to this beam, so it is put back
    // before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(ProjectileTest, AMissileFliesStraightForTwoSecondsThenHomesOnTheBossCentreAndHitsOnce) {
    BossPartStandIn* boss = BossPart(engine::Vec3(0, 0, 60), engine::Vec3(6.0f));
    auto* missile = Launch<game::HommingMissle>("boosters/homing_missile", engine::Vec3(0), 10,
                                                engine::Vec3(20, 0, 0));  // launched away from the boss
    // At 20 units a second along x, 1.9 s gives x = 38. The boss lies along z, so a missile that
    // homed early would fall short of that on x.
    harness.Seconds(1.9);
    EXPECT_NEAR(missile->transform().position().x, 38.0f, 1.0f);
    EXPECT_EQ(boss->hits, 0);
    // No boss controller in this world: the boss centre is where BossBehavior says; without one
    // the missile holds its facing, so point it at the part before the homing phase.
    missile->transform().SetRotation(
        engine::LookRotation(engine::Normalized(engine::Vec3(0, 0, 60) - missile->transform().position())));
    // The part is about 71 units from where the missile was turned, and the long wait leaves time
    // after the hit as well, so a second hit would be counted.
    harness.Seconds(6);
    EXPECT_EQ(boss->hits, 1);
    EXPECT_FLOAT_EQ(boss->total, Figure(BoosterSystemType::RainBullet) / 50);
    EXPECT_FALSE(missile->object().activeSelf());
}

}  // namespace
}  // namespace test
