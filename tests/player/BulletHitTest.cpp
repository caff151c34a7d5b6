// Player bullets: what a hit does by tag and interface, decals, pass-through, critical hits, life
// time, growth, the shown number and the index guards.
#include <clocale>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "core/PurposePools.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/PlayerBullet.h"

using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

namespace playertest {
namespace {

// Fires pooled bullets along +z at targets and walls placed around this point, runs a few frames
// and compares what was recorded: the calls a target received, the texts shown, the effect copies
// switched on and whether the bullet is still active. Tables cover the combinations of bullet, tag
// and surface, and single tests cover timing, pooling and bad indices. Tests that fire first enter
// play with a chosen gun and run a frame, since the bullet's damage and pass-through come from
// that gun. The number formatting test needs no world at all.
constexpr Vec3 kFar{1000.0f, 50.0f, 0.0f};

class Bullets : public PlayWorld {
protected:
    /// Takes a bullet from the object pool manager and sends it along +z from `from` as a gun would.
    engine::SceneObject* Fire(const std::string& bulletTemplate, Vec3 from, float speed = 400.0f) {
        game::PooledObject* copy = game::ObjectPoolingManager::instance()->Get(Template(bulletTemplate));
        EXPECT_NE(copy, nullptr);
        engine::SceneObject& bullet = copy->object();
        // The position is set before the object is switched on, so code that runs on activation
        // already sees the new start point and not the place where the copy was last used.
        bullet.transform().SetPosition(from);
        bullet.SetActive(true);
        bullet.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, speed});
        return &bullet;
    }
    // Critical bullets leave their decals in a list of their own, which ActiveCopies on the
    // player_decal template would not count. Empty entries in the list are skipped.
    int ActiveCriticalDecals() {
        int n = 0;
        for (auto& d : game::BulletHitEffectPool::instance()->decalBulletList.copies)
            if (d && d->activeSelf()) ++n;
        return n;
    }
};

// One combination of bullet and target with all its expected results. The calls are compared as a
// whole list, so their order counts and an extra call fails the row; an empty list means that
// nothing may happen.
struct HitRow {
    const char* name;
    const char* bullet;
    const char* tag;
    bool fullTarget;  // false: a target that only takes damage
    // Given to a full target before the shot. The trap rows expect it as a SuperHitText: 7000 is
    // shown, 1 is not.
    float blastValue;
    std::vector<std::string> calls;
    bool bulletStillFlies;
    std::vector<std::string> texts;
    int hitEffects;  // player_hit copies switched on
};

class BulletHitTable : public Bullets, public testing::WithParamInterface<HitRow> {};

TEST_P(BulletHitTable, ActsOnceByTagAndInterface) {
    const HitRow& row = GetParam();
    EnterPlay(0);  // gun 0: damage 100, no pass-through
    harness.Frame();
    // Points into the target component, so both kinds of target can share the checks below
    // although their types differ.
    std::vector<std::string>* calls = nullptr;
    if (row.fullTarget) {
        auto* target = MakeTarget(row.tag, kFar);
        target->blastValue = row.blastValue;
        calls = &target->calls;
    } else {
        calls = &MakeTarget<DamageOnly>(row.tag, kFar)->calls;
    }
    engine::SceneObject* bullet = Fire(row.bullet, kFar - Vec3(0, 0, 5));
    // Four frames carry the bullet well past the target 5 units away. A second strike would
    // therefore show up as an extra call, and a bullet that should fly through has really had its
    // chance to hit.
    harness.Frames(4);  // 6 units a frame: the box is crossed inside one segment
    EXPECT_EQ(*calls, row.calls);
    EXPECT_EQ(bullet->activeSelf(), row.bulletStillFlies);
    EXPECT_EQ(ShownTexts(), row.texts);
    EXPECT_EQ(ActiveCopies("effects/player_hit"), row.hitEffects);
}

// Neighbouring rows differ in one thing to pin down a single rule. A boss target that can detach
// gets that call before the damage, but not from a hand gun bullet; a trap shows the player_hit
// effect for the hand gun bullet but not for the default one.
INSTANTIATE_TEST_SUITE_P(
    Rows, BulletHitTable,
    testing::Values(
        HitRow{"DefaultOnBossDetachesThenDamages",
               "bullets/default",
               "Boss",
               true,
               0,
               {"DetachBodyPart", "TakeDamageAndReturnValue 100"},
               false,
               {"DamageText:100"},
               1},
        HitRow{"DefaultOnBossWithoutDetachJustDamages",
               "bullets/default",
               "Boss",
               false,
               0,
               {"TakeDamageAndReturnValue 100"},
               false,
               {"DamageText:100"},
               1},
        HitRow{"HandGunOnBossNeverDetaches",
               "bullets/handgun_right",
               "Boss",
               true,
               0,
               {"TakeDamageAndReturnValue 100"},
               false,
               {"DamageText:100"},
               1},
        HitRow{"CriticalOnZombieTakesPlainDamage",
               "bullets/critical",
               "Zombie",
               true,
               0,
               {"TakeDamage 100"},
               false,
               {},
               0},
        HitRow{"DefaultIgnoresZombies", "bullets/default", "Zombie", true, 0, {}, true, {}, 0},
        HitRow{"DefaultOnEnemyShield",
               "bullets/default",
               "EnemyShield",
               true,
               0,
               {"TakeDamage 100"},
               false,
               {},
               1},
        HitRow{"CriticalOnEnemyShield",
               "bullets/critical",
               "EnemyShield",
               true,
               0,
               {"TakeDamage 100"},
               false,
               {},
               0},
        HitRow{"TrapGoesOffOnceThenActivates",
               "bullets/default",
               "Trap",
               true,
               7000,
               {"ActiveExplosion", "Active"},
               false,
               {"SuperHitText:7000"},
               0},
        HitRow{"HandGunOnTrapShowsItsHitEffect",
               "bullets/handgun_left",
               "Trap",
               true,
               7000,
               {"ActiveExplosion", "Active"},
               false,
               {"SuperHitText:7000"},
               1},
        HitRow{"TrapBlastOfOneShowsNoText",
               "bullets/default",
               "Trap",
               true,
               1,
               {"ActiveExplosion", "Active"},
               false,
               {},
               0},
        HitRow{"UntaggedHittableIsFlownThrough", "bullets/default", "Untagged", true, 0, {}, true, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bullets, ABossHitShowsTheReturnedFigureAsHeadHitWhenAboveTheBaseDamage) {
    EnterPlay(0);
    harness.Frame();
    auto* target = MakeTarget("Boss", kFar);
    // The target reports 100 * 3 = 300, which is above the gun's base damage of 100, so the text
    // changes from DamageText to HeadHitText.
    target->shownFactor = 3;  // a head that triples
    Fire("bullets/default", kFar - Vec3(0, 0, 5));
    harness.Frames(3);
    EXPECT_THAT(ShownTexts(), ElementsAre("HeadHitText:300"));
}

// Whether a shot is critical depends on the chance the bullet holds, so the test reads that value
// after each shot and picks the expected result from it: at 0.25 or less the damage is 100 * 1.3 =
// 130, otherwise the plain 100.
TEST_F(Bullets, CriticalHitsDealThirtyPercentMoreAndShowTheHeadHitText) {
    EnterPlay(0);
    harness.Frame();
    auto* target = MakeTarget("Boss", kFar);
    int critical = 0, normal = 0;
    // Forty shots make it very unlikely that one kind is missing. If the chance is spread evenly
    // over 0 to 1, no critical hit at all has a probability of 0.75 to the power of 40, about 1 in
    // 100,000.
    for (int i = 0; i < 40; ++i) {
        // Both records are emptied for each shot, because the checks below expect exactly one call
        // and one text.
        target->calls.clear();
        harness.engine().System<engine::EffectSystem>().ClearLog();
        engine::SceneObject* bullet = Fire("bullets/critical", kFar - Vec3(0, 0, 5));
        harness.Frames(4);
        const auto* crit = bullet->GetComponent<game::CriticalBullet>();
        ASSERT_FALSE(bullet->activeSelf());
        if (crit->chance <= 0.25f) {
            ++critical;
            EXPECT_THAT(target->calls, ElementsAre("TakeDamageAndReturnValue 130"));
            EXPECT_THAT(ShownTexts(), ElementsAre("HeadHitText:130"));
        } else {
            ++normal;
            EXPECT_THAT(target->calls, ElementsAre("TakeDamageAndReturnValue 100"));
            EXPECT_THAT(ShownTexts(), ElementsAre("DamageText:100"));
        }
    }
    EXPECT_GT(critical, 0);
    EXPECT_GT(normal, 0);
}

TEST_F(Bullets, APassThroughCriticalBulletStrikesEveryPartOnItsLineOnce) {
    EnterPlay(5);  // the gun whose asset lets bullets pass through
    harness.Frame();
    auto* first = MakeTarget("Boss", kFar);
    // The second target is 13 units from the muzzle. At 200 units a second, twelve frames of 1/64
    // s cover about 37 units, enough to cross both.
    auto* second = MakeTarget("Boss", kFar + Vec3(0, 0, 8));
    engine::SceneObject* bullet = Fire("bullets/critical", kFar - Vec3(0, 0, 5), 200.0f);
    harness.Frames(12);
    // A slower bullet may need several segments to cross one box, so exactly one call shows that a
    // target already struck is not struck again.
    ASSERT_EQ(first->calls.size(), 1u);
    ASSERT_EQ(second->calls.size(), 1u);
    EXPECT_TRUE(bullet->activeSelf());
    // Hitting targets doesn't use this bullet up, so it goes off only when its life time of about
    // 2 s has run out.
    harness.Seconds(2.1);
    EXPECT_FALSE(bullet->activeSelf());
}

// In each row a wall that takes a decal also stops the bullet, and a wall that takes none lets it
// fly on. Layer 13 tells the default bullet from the hand gun bullet.
struct DecalRow {
    const char* name;
    const char* bullet;
    int wallLayer;
    const char* wallTag;
    bool decal;
    bool stillFlies;
};

class DecalTable : public Bullets, public testing::WithParamInterface<DecalRow> {};

TEST_P(DecalTable, DecalsFollowTheBulletsSurfaceMaskAndTags) {
    const DecalRow& row = GetParam();
    EnterPlay(0);
    harness.Frame();
    MakeWall(kFar, row.wallTag, row.wallLayer);
    engine::SceneObject* bullet = Fire(row.bullet, kFar - Vec3(0, 0, 5));
    harness.Frames(3);
    const bool critical = std::string(row.bullet) == "bullets/critical";
    // Critical decals are counted in their own list, the others through the pool of the
    // player_decal template.
    EXPECT_EQ(critical ? ActiveCriticalDecals() : ActiveCopies("effects/player_decal"), row.decal ? 1 : 0);
    EXPECT_EQ(bullet->activeSelf(), row.stillFlies);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DecalTable,
    testing::Values(
        DecalRow{"DefaultOnGround", "bullets/default", 14, "Untagged", true, false},
        DecalRow{"DefaultOnSecondSurface", "bullets/default", 13, "Untagged", true, false},
        DecalRow{"HandGunIgnoresSecondSurface", "bullets/handgun_right", 13, "Untagged", false, true},
        DecalRow{"CriticalOnGround", "bullets/critical", 14, "Untagged", true, false},
        DecalRow{"NoDecalOnNotColliableObject", "bullets/default", 14, "NotColliableObject", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bullets, OneSegmentThroughABossPartAndAWallDamagesAndLeavesADecal) {
    EnterPlay(0);
    harness.Frame();
    auto* target = MakeTarget("Boss", kFar);
    // The wall is only one unit behind the target's centre, so a single segment crosses both.
    // Handling the boss part must not end the work on that segment, or the decal would be missing.
    MakeWall(kFar + Vec3(0, 0, 1));
    engine::SceneObject* bullet = Fire("bullets/default", kFar - Vec3(0, 0, 3));
    harness.Frames(2);
    EXPECT_EQ(target->calls.size(), 2u);  // detach, then damage
    EXPECT_EQ(ActiveCopies("effects/player_decal"), 1);
    EXPECT_FALSE(bullet->activeSelf());
}

// A thrown object flying at the bullet can pass over the point the bullet's last test ended at;
// the bullet then starts its next segment inside the object and must still strike it.
TEST_F(Bullets, ATargetThatMovesOntoTheBulletsPathBetweenTwoTestsIsStillStruck) {
    for (const char* kind : {"bullets/default", "bullets/critical"}) {
        SCOPED_TRACE(kind);
        EnterPlay(0);
        harness.Frame();
        // The target waits 200 units away so that the first frames hit nothing. At 30 units a
        // second the bullet moves about half a unit a frame and can't leave the 4 unit deep box
        // within the two frames that follow the move.
        auto* target = MakeTarget("Trap", kFar + Vec3(0, 0, 200), 12, {4.0f, 4.0f, 4.0f});
        engine::SceneObject* bullet = Fire(kind, kFar, 30.0f);
        harness.Frames(3);
        ASSERT_TRUE(bullet->activeSelf());
        // The box's near face now lies just behind the bullet: its last segment ended inside it.
        const float z = bullet->transform().position().z;
        // Half the box's depth is 2, so its near face comes to z - 0.1 and its far face to z +
        // 3.9, with the bullet 0.1 inside.
        target->transform().SetPosition(Vec3(kFar.x, kFar.y, z + 2.0f - 0.1f));
        harness.Frames(2);
        EXPECT_THAT(target->calls, testing::Contains("ActiveExplosion"));
        EXPECT_FALSE(bullet->activeSelf());
    }
}

TEST_F(Bullets, AnEmptyEffectPoolSkipsTheEffectButNotTheHit) {
    EnterPlay(0);
    harness.Frame();
    auto* pool = game::ObjectPoolingManager::instance();
    // Blanks only the entry of the hit effect; the bullet's own template stays, so Fire still gets
    // its copy.
    for (std::size_t i = 0; i < pool->_templates.size(); ++i)
        if (pool->_templates[i] == Template("effects/player_hit"))
            pool->_templates[i] = engine::TemplateRef();
    auto* target = MakeTarget("Boss", kFar);
    engine::SceneObject* bullet = Fire("bullets/default", kFar - Vec3(0, 0, 5));
    harness.Frames(3);
    EXPECT_EQ(target->calls.size(), 2u);
    EXPECT_THAT(ShownTexts(), ElementsAre("DamageText:100"));
    EXPECT_FALSE(bullet->activeSelf());
}

TEST_F(Bullets, LifeTimesCountPhysicsStepsOrGameTime) {
    EnterPlay(0);
    harness.Frame();
    // The expected frame follows from counted steps: 125 steps of 0.02 s are 2.5 s and 150 steps
    // are 3 s, and the bullet goes off one frame later. Measured in frame time, 126 frames would
    // be only about 1.97 s.
    struct Life {
        const char* bullet;
        int firstFrameOff;  // frames of 1/64 s, each adding one 0.02 s step
    };
    for (const Life& life : {Life{"bullets/default", 126}, Life{"bullets/handgun_right", 151}}) {
        engine::SceneObject* bullet = Fire(life.bullet, kFar, 0.0f);
        harness.Frames(life.firstFrameOff - 1);
        EXPECT_TRUE(bullet->activeSelf()) << life.bullet;
        harness.Frame();
        EXPECT_FALSE(bullet->activeSelf()) << life.bullet;
    }
    engine::SceneObject* critical = Fire("bullets/critical", kFar, 0.0f);
    // The critical bullet's life is measured in game time instead. The 5 s limit ends the loop if
    // the bullet never goes off.
    const float start = engine::Time::time();
    while (critical->activeSelf() && engine::Time::time() - start < 5.0f) harness.Frame();
    EXPECT_NEAR(engine::Time::time() - start, 2.0f, 0.05f);
}

TEST_F(Bullets, TheHandGunBulletGrowsAfterItsDelayAndIsSmallAgainWhenReused) {
    EnterPlay(0);
    harness.Frame();
    engine::SceneObject* bullet = Fire("bullets/handgun_right", kFar, 0.0f);
    auto* hand = bullet->GetComponent<game::DefaultHandGunBullet>();
    const Vec3 small = hand->startScale, big = hand->targetScale;
    // Before the delay is over the scale must still equal the start scale exactly. At 0.39 s in
    // total it must have reached the target scale without passing it.
    harness.Seconds(0.14);
    EXPECT_EQ(bullet->transform().localScale(), small);
    harness.Seconds(0.25);
    EXPECT_EQ(bullet->transform().localScale(), big);
    // Switching the bullet off puts the start scale back, so the next user of this pooled copy
    // doesn't get a grown one.
    hand->SetInActiveBullet();
    EXPECT_EQ(bullet->transform().localScale(), small);
}

TEST(DamageText, GeneralFormatWithoutExponentOrTrailingZerosInAnyLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned. Where the German
    // locale isn't installed, the call below changes nothing and the rows are still checked in the
    // current locale.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale where installed
    // Seven significant digits are kept and the rest filled with zeros: 1234567 stays whole,
    // 12345678 becomes 12345680.
    const std::pair<float, const char*> rows[] = {
        {150.0f, "150"},           {136.5f, "136.5"}, {130.0f, "130"},
        {7000.0f, "7000"},         {0.25f, "0.25"},   {1234567.0f, "1234567"},
        {12345678.0f, "12345680"}, {-3.5f, "-3.5"},   {1e-5f, "0.00001"}};
    for (const auto& [value, text] : rows) EXPECT_EQ(game::DamageText(value), text) << value;
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(Bullets, ASavedGunOutsideTheAssetsUsesTheFirstWithAWarning) {
    game::GunSaveClass& record = EnterPlay(9);
    harness.Frame();
    auto* target = MakeTarget("Boss", kFar);
    Fire("bullets/default", kFar - Vec3(0, 0, 5));
    harness.Frames(3);
    // The damage of 100 is that of gun 0, which shows which asset took the place of index 9.
    EXPECT_THAT(target->calls, ElementsAre("DetachBodyPart", "TakeDamageAndReturnValue 100"));
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning),
                testing::Contains(testing::HasSubstr("currentGunEquipped index 9")));
    EXPECT_EQ(record.currentGunEquipped, 9);  // the save is left as it was
}

TEST_F(Bullets, ATrailIndexOutsideTheTrailsShowsTheFirstTrail) {
    EnterPlay(0);
    harness.Frame();
    engine::SceneObject* bullet = Fire("bullets/default", kFar, 0.0f);
    auto* shot = bullet->GetComponent<game::DefaultBullet>();
    auto odd = std::make_shared<game::GunPropertyAsset>();
    // This asset takes slot 0, the gun chosen by EnterPlay(0), and asks for trail 7 where the
    // bullet has only three. GetDamageForBullet is then called by hand so that the bullet reads
    // the changed slot.
    odd->damage = 100;
    odd->trailEffect = 7;
    shot->gunSO[0] = engine::AssetRef<game::GunPropertyAsset>(odd);
    shot->GetDamageForBullet();
    ASSERT_EQ(shot->trailEffects.size(), 3u);
    EXPECT_TRUE(shot->trailEffects[0]->activeSelf());
    EXPECT_FALSE(shot->trailEffects[1]->activeSelf());
    EXPECT_FALSE(shot->trailEffects[2]->activeSelf());
}

}  // namespace
}  // namespace playertest
