// The keyed pools: their stock as children switched off, and which kinds grow, give a new copy or
// give nothing when every copy is busy.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/KeyedPools.h"
#include "support/GameHarness.h"

namespace {

using Bullet = game::EnumforPlayerBullet::ObjectList;

// Each test gets a freshly loaded scene holding one object for each pool, and looks a pool up by
// object name and component type. The tests mark copies busy by switching them on, ask for
// another, and read the pool's list to see whether it grew. A copy's active state is the only sign
// of use they set; nothing is handed back by a call.
class KeyedPools : public testing::Test {
public:
    // This has to be public: the table's lambdas call it through a KeyedPools reference, and a
    // derived test class may not reach a protected member of its base that way.
    template <class T>
    T* Pool(const std::string& name) {
        return harness.Find(name)->GetComponent<T>();
    }

protected:
    // No frame runs here, so a test can tell stock made at creation from stock made on the first
    // frame.
    void SetUp() override { harness.LoadScene("enemies_keyed_pools"); }
    static void ExpectStock(const game::PooledList& list, std::size_t count,
                            const engine::SceneObject& pool) {
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_EQ(list.copies.size(), count);
        for (const auto& copy : list.copies) {
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_EQ(copy->transform().parent(), &pool.transform());
        }
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions(TEST_CONTENT_DIR)};
};

TEST_F(KeyedPools, TheAudioPoolHandsOutFreeCopiesAndGrowsByItsBatch) {
    auto* audio = Pool<game::AudioSourcePooling>("AudioPool");
    ExpectStock(audio->audioSourcePool, 2, audio->object());  // made at creation
    engine::SceneObject* first = audio->GetPooledAudioSource();
    EXPECT_EQ(audio->GetPooledAudioSource(), first);  // still free until switched on
    first->SetActive(true);
    // With first in use, this call has to yield the second copy. Switching that on leaves none
    // free, so the next request must grow the pool.
    audio->GetPooledAudioSource()->SetActive(true);
    engine::SceneObject* grown = audio->GetPooledAudioSource();
    // The two stocked copies plus a batch of two make four, and the caller gets the first new one,
    // at index 2, still switched off.
    EXPECT_EQ(audio->audioSourcePool.copies.size(), 4u);
    EXPECT_EQ(grown, audio->audioSourcePool.copies[2].get());
    EXPECT_FALSE(grown->activeSelf());
}

TEST_F(KeyedPools, BulletKindsStockOneBatchAndOnlyBulletsRocketsAndSlowBulletsGrow) {
    auto* pool = Pool<game::BulletPooling>("BulletPool");
    for (int kind = 0; kind < game::BulletPooling::kKinds; ++kind) {
        // Slow bullets have a batch size but start with no copies, so their first request already
        // has to grow the list.
        const std::size_t expected =
            kind == static_cast<int>(Bullet::Player_Slow_Bullet) ? 0 : pool->kBatch[kind];
        EXPECT_EQ(pool->bulletLists[kind].copies.size(), expected) << "kind " << kind;
    }
    struct Row {
        Bullet kind;
        bool grows;
    };
    for (Row row : {Row{Bullet::Player_Bullet_Normal, true}, Row{Bullet::Player_Rocket_Normal, true},
                    Row{Bullet::Player_Slow_Bullet, true}, Row{Bullet::Player_Grenade_Normal, false},
                    Row{Bullet::AirStrike_Rocket, false}}) {
        const int kind = static_cast<int>(row.kind);
        // A reference, so the sizes read after the request show any growth. For slow bullets the
        // list is empty and before is 0, which makes the copy expected back copies[0].
        auto& copies = pool->bulletLists[kind].copies;
        for (const auto& copy : copies) copy->SetActive(true);
        const std::size_t before = copies.size();
        engine::SceneObject* got = pool->GetPooledBullet(kind);
        if (row.grows) {
            EXPECT_EQ(copies.size(), before + pool->kBatch[kind]) << "kind " << kind;
            EXPECT_EQ(got, copies[before].get());
        } else {
            EXPECT_EQ(got, nullptr) << "kind " << kind;
            EXPECT_EQ(copies.size(), before);
        }
    }
    // The kind is a plain int, so numbers the pool does not serve can reach it. They give null, as
    // an exhausted grenade list does, and a caller has to check for it.
    for (int kind : {10, 11, -1, 99}) EXPECT_EQ(pool->GetPooledBullet(kind), nullptr) << "kind " << kind;
}

TEST_F(KeyedPools, KeyedPoolsStockOnTheFirstFrameAndGiveOneNewCopyWhenBusy) {
    // One row for each pool, so the same checks run over three classes that share no interface in
    // this test.
    struct Row {
        std::string pool;
        // With listed true this asks for the kind whose list the row inspects, with false for a
        // kind that must give null.
        std::function<engine::SceneObject*(KeyedPools&, bool listed)> get;
        std::function<const game::PooledList*(KeyedPools&)> list;
        std::size_t stock;
        std::string missingTemplate;  // the kind reported for its entry without a template
    };
    using Effect = game::EnumforPooling::ObjectList;
    using EnemyBullet = game::EnumForEnemyBullet::ObjectList;
    using Enemy = game::EnumForEnemyType::ObjectList;
    const Row rows[] = {
        {"EffectPool",
         [](KeyedPools& t, bool listed) {
             return t.Pool<game::EffectPool>("EffectPool")
                 ->GetEffectPool(listed ? Effect::RocketExplode : Effect::GunSmoke);
         },
         [](KeyedPools& t) {
             return t.Pool<game::EffectPool>("EffectPool")->effects.Find(Effect::RocketExplode);
         },
         3, "GunSmoke"},
        {"EnemyBulletPool",
         [](KeyedPools& t, bool listed) {
             return t.Pool<game::EnemyBulletPool>("EnemyBulletPool")
                 ->GetEnemyBulletPool(listed ? EnemyBullet::TankEnemyBullet : EnemyBullet::TroopEnemyBullet);
         },
         [](KeyedPools& t) {
             return t.Pool<game::EnemyBulletPool>("EnemyBulletPool")
                 ->bullets.Find(EnemyBullet::TankEnemyBullet);
         },
         3, "DroneEnemyBullet"},
        {"EnemyPool",
         [](KeyedPools& t, bool listed) {
             return t.Pool<game::EnemyPool>("EnemyPool")
                 ->GetEnemyPool(listed ? Enemy::ShieldEnemy : Enemy::TankBoss);
         },
         [](KeyedPools& t) { return t.Pool<game::EnemyPool>("EnemyPool")->enemies.Find(Enemy::ShieldEnemy); },
         3, "TankBoss"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.list(*this), nullptr) << row.pool << ": nothing before the first frame";
    harness.Frame();
    // Read after the frame that stocks the pools, so warnings raised by the stocking are among
    // them.
    const auto warnings = harness.LogLines(engine::LogLevel::Warning);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pool);
        const game::PooledList* list = row.list(*this);
        ASSERT_NE(list, nullptr);
        ExpectStock(*list, row.stock, *harness.Find(row.pool));
        EXPECT_EQ(row.get(*this, false), nullptr);  // its only entry had no template
        EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                            row.pool + ": no template for " + row.missingTemplate),
                  warnings.end());

        // All copies are off at this point, so the search must stop at the first.
        EXPECT_EQ(row.get(*this, true), list->copies[0].get());
        for (const auto& copy : list->copies) copy->SetActive(true);
        engine::SceneObject* extra = row.get(*this, true);
        // A stock of 3 becomes 4: these pools add a single copy when busy, where the audio and
        // bullet pools add a whole batch.
        ASSERT_EQ(list->copies.size(), row.stock + 1);
        EXPECT_EQ(extra, list->copies.back().get());
        EXPECT_FALSE(extra->activeSelf());
    }
}

}  // namespace
