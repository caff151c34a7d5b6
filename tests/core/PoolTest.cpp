// Pools: scan orders, growth, the free-while-inactive rule, the bullet power reset and AutoSetInactive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ObjectPoolingManager.h"
#include "core/PurposePools.h"
#include "core/SaveAndLoad.h"
#include "platform/time/Time.h"
#include "support/GameHarness.h"

using engine::SceneObject;

namespace {

// Each test builds real pool components in a harness engine and checks which copy a request hands
// out. Make fills in a pool's templates and sizes while the pool is still inactive, and the test
// then inspects the lists the pool built. A request does not reserve a copy: it stays free for as
// long as it is inactive, so the tests switch copies on to use them up and off to give them back.
// The last test leaves the pools aside and times the component that switches an effect off by
// itself.
class Pools : public testing::Test {
protected:
    engine::TemplateRef Template(const std::string& path) {
        return engine::TemplateRef(harness.engine().content().LoadTemplate(path));
    }
    /// Adds a component to an inactive object so its fields can be set before its creation step.
    template <class T, class Setup>
    T* Make(Setup setup) {
        SceneObject* o = harness.engine().CreateObject("pool");
        o->SetActive(false);
        T* pool = o->AddComponent<T>();
        setup(*pool);
        // Switching the object on runs the pool's creation step at once, so its copies already
        // exist when the pointer is returned.
        o->SetActive(true);
        return pool;
    }
    // Declared before the harness, so it is built first and destroyed last: the save path is still
    // there when the engine quits.
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

TEST_F(Pools, ManagerScansFromTheNewestCopyAndGrowsWithAnInactiveRootCopy) {
    auto bullet = Template("bullets/default");
    auto* manager = Make<game::ObjectPoolingManager>([&](auto& m) {
        m._templates = {bullet};
        // Sizes pair with templates by index, so the bullet at index 0 gets 3 copies in _pools[0].
        m._poolSize = {3};
    });
    // A reference, so that the size checks after a growth see the live list.
    auto& stack = manager->_pools[0];
    ASSERT_EQ(stack.size(), 3u);
    for (auto& copy : stack) {
        EXPECT_FALSE(copy->object().activeSelf());
        EXPECT_EQ(copy->transform().parent(), &manager->transform());
    }
    game::PooledObject* a = manager->Get(bullet);
    // With three free copies the scan starts at index 2 and works down.
    EXPECT_EQ(a, stack[2].get());
    EXPECT_EQ(manager->Get(bullet), a);  // not switched on yet: handed out again
    a->SetActive();
    EXPECT_EQ(manager->Get(bullet), stack[1].get());
    stack[1]->SetActive();
    stack[0]->SetActive();

    // All three copies are on, so this request adds a single copy: 3 becomes 4 and the new one
    // sits at index 3.
    game::PooledObject* grown = manager->Get(bullet);
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_EQ(grown, stack[3].get());
    EXPECT_FALSE(grown->object().activeSelf());  // placed by the caller before it switches on
    // Unlike the copies made at the start, a grown copy is not a child of the manager.
    EXPECT_EQ(grown->transform().parent(), nullptr);

    a->object().SetActive(false);  // a copy returns by switching itself off
    grown->SetActive();
    // The scan passes index 3, which is on, and stops at index 2, the copy just switched off.
    EXPECT_EQ(manager->Get(bullet), a);
    EXPECT_EQ(manager->Get(Template("bullets/fire")), nullptr);  // no pool holds it
}

TEST_F(Pools, PurposePoolsHandOutTheFirstFreeCopyAndGrowByAWholeBatch) {
    auto* hits = Make<game::BulletHitEffectPool>([&](auto& p) {
        p.default_BulletHitEffect = Template("effects/bullet_hit");
        p.HitEffect2_Template = Template("effects/critical_hit");
        p.decalBullet = Template("effects/bullet_decal");
    });
    ASSERT_EQ(hits->objectList.copies.size(), 3u);
    EXPECT_EQ(hits->decalBulletList.copies.size(), 20u);
    // The critical list stays empty until the first critical request.
    EXPECT_TRUE(hits->criticalObjectList.copies.empty());
    for (int i = 0; i < 3; ++i) {
        SceneObject* e = hits->GetPooledObjects();
        EXPECT_EQ(e, hits->objectList.copies[static_cast<std::size_t>(i)].get());
        // Without this the next request would return the same copy again. The scan here runs
        // upwards from index 0, the reverse of the manager's.
        e->SetActive(true);
    }
    // Three copies are in use, so a whole batch of 3 is added and the first new one, index 3, is
    // returned.
    SceneObject* fourth = hits->GetPooledObjects();
    EXPECT_EQ(hits->objectList.copies.size(), 6u);
    EXPECT_EQ(fourth, hits->objectList.copies[3].get());

    SceneObject* critical = hits->GetPooledCriticalObjects();
    EXPECT_EQ(critical, hits->criticalObjectList.copies[0].get());
    EXPECT_EQ(hits->criticalObjectList.copies.size(), 3u);

    auto* smoke = Make<game::SmokeExplosionEffectPool>([&](auto& p) {
        p.smoke_Effect = Template("effects/smoke");
        p.explosion_Effect = Template("effects/explosion");
    });
    for (int i = 0; i < 20; ++i) smoke->GetPooledObjects(0)->SetActive(true);
    // Copies 0 to 19 are on, so the list grows by its starting size, from 20 to 40, and hands out
    // index 20.
    SceneObject* twentyFirst = smoke->GetPooledObjects(0);
    EXPECT_EQ(twentyFirst, smoke->smokeList.copies[20].get());
    EXPECT_EQ(smoke->smokeList.copies.size(), 40u);
    // Kind 2 gives null instead of growing a list.
    EXPECT_EQ(smoke->GetPooledObjects(2), nullptr);
}

TEST_F(Pools, EveryPlaySceneStartsWithTheDefaultBulletPower) {
    harness.LoadScene("Menu Scene");
    game::SaveAndLoad::instance()->gunSaveClass.currentPowerSystemEquipped = 2;
    harness.engine().LoadSceneNow("Main Play Scene");
    EXPECT_EQ(game::SaveAndLoad::instance()->gunSaveClass.currentPowerSystemEquipped, 0);
    // A missing file reads as empty text here, so it fails the match. The reset has to reach the
    // disk as well as the live record.
    EXPECT_THAT(engine::ReadFile(process.SavePath()).value_or(""),
                testing::HasSubstr("\"currentPowerSystemEquipped\":0"));
}

// A stored power and gun with the template paths they must lead to. An empty pool2 expects no
// template in the second pool.
struct PowerCase {
    int storedPower;
    int gun;
    const char* pool1;
    const char* pool2;
};

class PlayerBullets : public Pools, public testing::WithParamInterface<PowerCase> {};

TEST_P(PlayerBullets, TemplatesFollowTheGunAndTheStoredPower) {
    const PowerCase& c = GetParam();
    // The menu scene makes the save object. Its record must be filled in before Make, because the
    // pool picks its templates when it is switched on.
    harness.LoadScene("Menu Scene");
    auto& record = game::SaveAndLoad::instance()->gunSaveClass;
    record.currentPowerSystemEquipped = c.storedPower;  // may be out of range in an old file
    record.currentGunEquipped = c.gun;
    auto* pool = Make<game::PlayerBulletPooling>([&](auto& p) {
        p.default_BulletTemplate = Template("bullets/default");
        p.fire_BulletTemplate = Template("bullets/fire");
        p.default_HandGun_BulletTemplate_Right = Template("bullets/handgun_right");
        p.default_HandGun_BulletTemplate_Left = Template("bullets/handgun_left");
    });
    EXPECT_EQ(pool->pool1.templ.path(), c.pool1);
    EXPECT_EQ(pool->pool1.copies.size(), 10u);
    EXPECT_EQ(pool->pool2.templ.path(), c.pool2);
}

// Power 9 is out of range and ends as the default bullet, as 0 does. Gun 6 is the case that fills
// both pools, the right-hand template in pool1 and the left-hand one in pool2.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerBullets,
                         testing::Values(PowerCase{0, 0, "bullets/default", ""},
                                         PowerCase{2, 3, "bullets/fire", ""},
                                         PowerCase{9, 1, "bullets/default", ""},
                                         PowerCase{0, 6, "bullets/handgun_right", "bullets/handgun_left"}));

TEST_F(Pools, AutoSetInactiveCountsGameTime) {
    SceneObject* effect = harness.engine().Instantiate(Template("effects/smoke"));  // delay 1
    auto* auto_off = effect->GetComponent<game::AutoSetInactive>();
    auto_off->delay = 2;
    // Off and on again starts a new wait, which uses the delay of 2 in place of the template's 1.
    effect->SetActive(false);
    effect->SetActive(true);
    // At a scale of 0.2, 2 seconds of game time take 10 real seconds: 9.9 gives 1.98 and the
    // effect is still on, 10.1 gives 2.02 and it is off.
    engine::Time::SetTimeScale(0.2f);
    harness.Seconds(9.9);
    EXPECT_TRUE(effect->activeSelf());
    harness.Seconds(0.2);
    EXPECT_FALSE(effect->activeSelf());

    engine::Time::SetTimeScale(1.0f);
    effect->SetActive(true);
    harness.Seconds(1.5);
    effect->SetActive(false);  // switched off early: the wait ends with it
    effect->SetActive(true);   // a new full wait
    // 3 seconds have now passed since the first switch-on, so a wait that had survived the
    // switch-off would have ended. The new one ends at 2, between 1.5 and 2.1.
    harness.Seconds(1.5);
    EXPECT_TRUE(effect->activeSelf());
    harness.Seconds(0.6);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
