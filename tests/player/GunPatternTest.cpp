// The guns' firing patterns: bullets per shot, launch times, origins, speeds, spread and the gun's own
// gate; the mount, its index guard and the developer switch.
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "core/PurposePools.h"
#include "platform/app/App.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/Guns.h"
#include "player/PlayerGunSetUp.h"

using engine::Vec3;

namespace playertest {
namespace {

// Spawns guns from their templates, fires them and compares what leaves the bullet pools with the
// expected pattern. A LaunchRecorder turns pool copies that switch on into Launch entries, and the
// table test checks those against a GunRow while stepping frames. Scans have to follow the shot
// and each frame closely, since position and velocity are read at scan time. The remaining tests
// cover random spread, the gun without a subscription, mounting the saved gun and switching guns
// with a developer key.
struct Launch {
    float time;
    Vec3 position;
    Vec3 velocity;
};

/// Notes every bullet copy of the object pool manager that has switched on since the last scan;
/// a bullet launched in a frame's routine phase has not moved yet when the frame ends.
class LaunchRecorder {
public:
    void Scan() {
        auto* pool = game::ObjectPoolingManager::instance();
        for (auto& stack : pool->_pools)
            for (auto& copy : stack) {
                if (!copy) continue;
                engine::SceneObject& o = copy->object();
                const bool on = o.activeSelf();
                // Membership in wasOn_ means the copy was on at the previous scan. Erasing it when
                // off lets a reused copy count as a new launch, but one that goes off and on
                // between two scans is missed. The first scan starts with an empty set, so copies
                // already on then are recorded too.
                if (on && !wasOn_.count(&o) && o.GetComponent<engine::Rigidbody>())
                    launches.push_back({engine::Time::time(), o.transform().position(),
                                        o.GetComponent<engine::Rigidbody>()->velocity()});
                if (on)
                    wasOn_.insert(&o);
                else
                    wasOn_.erase(&o);
            }
    }
    std::vector<Launch> launches;

private:
    std::set<engine::SceneObject*> wasOn_;
};

// Expected pattern of one gun. gapsInShots needs bullets - 1 entries, while spread and speedFactor
// need one per bullet, because the test indexes them unchecked. For gaps {1, 0} bullet 1 follows
// one timeBetweenShots after bullet 0, and bullet 2 leaves together with bullet 1.
struct GunRow {
    const char* tmpl;
    int bullets;
    std::vector<int> gapsInShots;    // launch k follows launch k-1 after this many timeBetweenShots
    std::vector<bool> spread;        // per bullet
    std::vector<float> speedFactor;  // per bullet, of bulletSpeed
    int gateShots;                   // timeBetweenShots before the gate's closing fireRate; -1: no gate
    bool jitteredAfterFirst;
};

class GunTable : public PlayWorld, public testing::WithParamInterface<GunRow> {};

TEST_P(GunTable, FiresItsPatternFromThePoolsAndReopensItsGate) {
    const GunRow& row = GetParam();
    EnterPlay(0);
    harness.Frame();
    engine::SceneObject* gunObject = harness.Spawn(row.tmpl);
    gunObject->transform().SetPosition({1000, 50, 0});
    auto* gun = gunObject->GetComponent<game::FiringGun>();
    ASSERT_NE(gun, nullptr);
    const game::GunPropertyAsset& so = *gun->gunSO;
    EXPECT_EQ(game::PlayerController::instance()->gunFireRate, so.fireRate);

    LaunchRecorder recorder;
    recorder.Scan();
    const float t0 = engine::Time::time();
    gun->Shoot({0, 0, 10});
    // Scanning before any frame runs catches the first bullet at t0, still at the muzzle; its time
    // check below allows no frame of delay.
    recorder.Scan();
    if (row.gateShots >= 0) {
        EXPECT_FALSE(gun->canShoot);
        gun->Shoot({0, 0, 10});  // a shot during the pattern is lost
    }
    // For three gateShots this is 3 * timeBetweenShots + fireRate. With -1 the value only sets how
    // long the loop runs, as the gate checks are skipped.
    const float gate = row.gateShots * so.timeBetweenShots + so.fireRate;
    const float step = float(harness.step());
    // Stops one step short of the gate time, because the frame that reaches it may already open
    // the gate. The four frames afterwards leave room for waits that end on frame boundaries.
    while (engine::Time::time() - t0 < gate - step) {
        harness.Frame();
        recorder.Scan();
        if (row.gateShots >= 0) {
            ASSERT_FALSE(gun->canShoot) << "open at " << engine::Time::time() - t0;
        }
    }
    for (int i = 0; i < 4; ++i) {
        harness.Frame();
        recorder.Scan();
    }
    if (row.gateShots >= 0) {
        EXPECT_TRUE(gun->canShoot);
    }

    // A second volley from the shot fired during the pattern would show up here as extra launches.
    // The assertion also protects the indexing of the row's vectors below.
    ASSERT_EQ(int(recorder.launches.size()), row.bullets);
    const Vec3 muzzle = gun->firePoint->transform().position();
    float expected = t0;
    for (int k = 0; k < row.bullets; ++k) {
        const Launch& l = recorder.launches[std::size_t(k)];
        if (k > 0) expected += row.gapsInShots[std::size_t(k - 1)] * so.timeBetweenShots;
        EXPECT_GE(l.time + 1e-6f, expected) << "bullet " << k;
        // A wait ends on a frame, so each can add up to one step of delay and the delays
        // accumulate: bullet 3 may be three steps late, but never early.
        EXPECT_LE(l.time, expected + k * step + 1e-6f) << "bullet " << k;
        const float distance = glm::length(l.position - muzzle);
        if (row.jitteredAfterFirst && k > 0) {
            EXPECT_LE(distance, game::Gun8::kJitterRadius + 1e-5f) << "bullet " << k;
        } else {
            EXPECT_LT(distance, 1e-4f) << "bullet " << k;
        }
        EXPECT_NEAR(glm::length(l.velocity), row.speedFactor[std::size_t(k)] * so.bulletSpeed, 1e-2f);
        // Scaling to z = 1 makes the sideways offsets comparable with so.spread at any bullet
        // speed: a velocity of (1, 0, 10) becomes (0.1, 0, 1). The shot is aimed along z, so a
        // bullet without spread has zero x and y.
        const Vec3 along = l.velocity / l.velocity.z;  // x and y offsets of a unit step in z
        if (row.spread[std::size_t(k)]) {
            EXPECT_LE(std::abs(along.x), so.spread + 1e-5f);
            EXPECT_LE(std::abs(along.y), so.spread + 1e-5f);
        } else {
            EXPECT_NEAR(along.x, 0.0f, 1e-5f);
            EXPECT_NEAR(along.y, 0.0f, 1e-5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Guns, GunTable,
    testing::Values(GunRow{"guns/gun1", 1, {}, {false}, {1}, -1, false},
                    GunRow{"guns/gun2", 3, {1, 0}, {false, true, true}, {1, 1, 1}, 1, false},
                    GunRow{"guns/gun3", 3, {1, 1}, {false, true, true}, {1, 1, 1}, 2, false},
                    GunRow{"guns/gun4", 3, {1, 1}, {false, true, true}, {1, 1, 1}, 2, false},
                    GunRow{"guns/gun5", 4, {1, 1, 1}, {false, true, true, true}, {1, 1, 1, 1}, 3, false},
                    GunRow{"guns/gun6", 1, {}, {false}, {1}, 0, false},
                    GunRow{"guns/gun7", 2, {1}, {false, false}, {1, 0.6f}, 1, false},
                    GunRow{"guns/gun8",
                           6,
                           {1, 1, 1, 1, 1},
                           {false, false, false, false, false, false},
                           {1, 1, 1, 1, 1, 1},
                           5,
                           true}),
    [](const auto& info) { return std::string(info.param.tmpl).substr(5); });

TEST_F(PlayWorld, SpreadBulletsAreActuallySpreadWithTheSeededRandomSource) {
    EnterPlay(0);
    harness.Frame();
    auto* gun = harness.Spawn("guns/gun5")->GetComponent<game::FiringGun>();
    std::set<float> offsets;
    // Collects distinct x offsets in a set; a constant direction would leave a single entry
    // instead of more than 15 from 20 draws.
    for (int i = 0; i < 20; ++i) offsets.insert(gun->RandomizeBulletDirection({0, 0, 1}).x);
    EXPECT_GT(offsets.size(), 15u);
    for (float x : offsets) EXPECT_LE(std::abs(x), gun->gunSO->spread);
}

TEST_F(PlayWorld, TheBurstGunWithoutAShooterFiresFourFromThePlayerBulletPool) {
    EnterPlay(0);
    harness.Frame();
    auto* shooter = game::PlayerController::instance();
    // Taken before the spawn, so an unchanged count shows that this gun did not subscribe to the
    // shooter; the test therefore calls Shoot itself.
    const std::size_t subscribed = shooter->onGunFire.Count();
    auto* gun = harness.Spawn("guns/gun9")->GetComponent<game::Gun9>();
    EXPECT_EQ(shooter->onGunFire.Count(), subscribed);
    gun->transform().SetPosition({0, 500, 0});  // high above the level: the bullets strike nothing
    gun->Shoot({0, 1, 0});
    harness.Seconds(1.0);
    int on = 0;
    // Counts the copies that are on at this moment, so all four bullets must still be active after
    // one second.
    for (auto& copy : game::PlayerBulletPooling::instance()->pool1.copies) on += copy->activeSelf();
    EXPECT_EQ(on, 4);
}

TEST_F(PlayWorld, TheMountPlacesTheSavedGunAtItsTemplateOffset) {
    EnterPlay(3);
    harness.Frame();
    auto* mount = game::PlayerGunSetUp::instance();
    engine::SceneObject* gun = mount->gun.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->GetComponent<game::Gun4>(), nullptr);
    EXPECT_EQ(gun->transform().parent(), &mount->gunPosition->transform());
    // Indices start at zero, so saved gun 3 is the template carrying Gun4. Its root position must
    // arrive as the local position under gunPosition, not as a world position.
    const engine::Json& root = mount->gunTemplates[3].get()->root;
    EXPECT_EQ(gun->transform().localPosition(),
              Vec3(root["position"][0], root["position"][1], root["position"][2]));
    EXPECT_EQ(gun->transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(game::PlayerController::instance()->gunFireRate,
              gun->GetComponent<game::Gun4>()->gunSO->fireRate);
}

TEST_F(PlayWorld, ASavedGunOutsideTheTemplatesMountsTheFirstWithAWarning) {
    game::GunSaveClass& record = EnterPlay(12);
    harness.Frame();
    engine::SceneObject* gun = game::PlayerGunSetUp::instance()->gun.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->GetComponent<game::Gun1>(), nullptr);
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning),
                testing::Contains(testing::HasSubstr("currentGunEquipped index 12")));
    // The fallback affects only what is mounted; the saved index keeps its value of 12.
    EXPECT_EQ(record.currentGunEquipped, 12);
}

TEST_F(PlayWorld, AfterTheDeveloperSwitchOnlyTheNewGunFiresAndReenablingDoesNotSubscribeAgain) {
    EnterPlay(0);
    harness.Frame();
    auto* shooter = game::PlayerController::instance();
    auto* mount = game::PlayerGunSetUp::instance();
    engine::SceneObject* first = mount->gun.get();
    ASSERT_EQ(shooter->onGunFire.Count(), 1u);
    // Holds the key for one frame and releases it for another, so that the next call is a new
    // press.
    auto pressL = [&] {
        harness.engine().System<engine::InputSystem>().KeyDown("l");
        harness.Frame();
        harness.engine().System<engine::InputSystem>().KeyUp("l");
        harness.Frame();
    };
    pressL();  // a player's game has no developer keys
    EXPECT_EQ(mount->gun2.get(), nullptr);
    EXPECT_TRUE(first->activeSelf());
    engine::App::SetDeveloperMode(true);
    pressL();
    ASSERT_NE(mount->gun2.get(), nullptr);
    EXPECT_NE(mount->gun2->GetComponent<game::Gun3>(), nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(shooter->onGunFire.Count(), 2u);  // the old gun stays subscribed, switched off

    LaunchRecorder recorder;
    recorder.Scan();
    // Emit reaches both subscribers, so the old gun has to stay silent because it is switched off,
    // not because it was removed.
    shooter->onGunFire.Emit({0, 0, 10});
    recorder.Scan();
    harness.Seconds(0.5);
    recorder.Scan();
    EXPECT_EQ(recorder.launches.size(), 3u);  // the burst of the new gun, nothing from the old one

    // Subscribing again on every switch-on would raise the count to 3.
    first->SetActive(true);
    first->SetActive(false);
    EXPECT_EQ(shooter->onGunFire.Count(), 2u);
}

}  // namespace
}  // namespace playertest
