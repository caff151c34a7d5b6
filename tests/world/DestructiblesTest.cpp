// Building pieces, swap props and decorative props: thinned effects and sounds, the scripted flight,
// the freeze at the end of the level, and what sets each one off.
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "boss/BossCollisionHandler.h"
#include "platform/math/Math.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "world/ActiveDestructivePars.h"
#include "world/DecorativeObjectBehavior.h"
#include "world/WorldObjectsFixture.h"

namespace worldtest {
namespace {

class Destructibles : public WorldObjectsFixture {};

// Which of n set-offs of one class made a smoke, an explosion and each sound.
struct Thinning {
    // Numbers count from 1: a 4 in a list means the fourth set-off.
    std::vector<int> smokes, explosions, first, second;
};

// Sets the same piece off n times and notes which calls had a visible or audible result. It works
// for any class with smoke, explosion and ActiveDestructive; the two callbacks return running
// totals of the sounds to watch.
template <class Piece>
Thinning SetOff(WorldObjectsFixture& f, Piece* piece, int n, const std::function<int()>& firstSound,
                const std::function<int()>& secondSound) {
    Thinning seen;
    for (int i = 1; i <= n; ++i) {
        // The pointers are kept from before the call, because an effect is recognised by the piece
        // holding a different object afterwards. Receiving the same object twice in a row would go
        // unnoticed.
        const engine::SceneObject* smoke = piece->smoke.get();
        const engine::SceneObject* explosion = piece->explosion.get();
        const int a = firstSound(), b = secondSound();
        piece->ActiveDestructive();
        if (piece->smoke.get() != smoke) seen.smokes.push_back(i);
        if (piece->explosion.get() != explosion) seen.explosions.push_back(i);
        // Compares totals, so a call that plays a sound twice is still listed once.
        if (firstSound() != a) seen.first.push_back(i);
        if (secondSound() != b) seen.second.push_back(i);
    }
    (void)f;
    return seen;
}

using testing::ElementsAre;

TEST_F(Destructibles, NormalPathPiecesSmokeEveryFourthExplodeEveryFifthAndSoundAtTenAndTwentySix) {
    BuildScene();
    auto* piece = Make<game::NormalPathDestructSimulation>("Piece", {0, 1, 0});
    harness.Frame();
    // 36 calls are enough to see the pattern of the sounds repeat: 36 is 26 + 10, so the count
    // starts over after the second sound.
    const Thinning seen = SetOff(
        *this, piece, 36, [&] { return Plays("FX_destructionSound_1"); },
        [&] { return Plays("FX_destructionSound_2"); });
    EXPECT_THAT(seen.smokes, ElementsAre(4, 8, 12, 16, 20, 24, 28, 32, 36));
    EXPECT_THAT(seen.explosions, ElementsAre(5, 10, 15, 20, 25, 30, 35));
    EXPECT_THAT(seen.first, ElementsAre(10, 36));
    EXPECT_THAT(seen.second, ElementsAre(26));
    EXPECT_FLOAT_EQ(piece->explosion->transform().localScale().x, 8);
    const float smokeScale = piece->smoke->transform().localScale().x;
    // Either size is correct, so the test accepts both and nothing in between.
    EXPECT_TRUE(smokeScale == 1 || smokeScale == 2) << smokeScale;
}

TEST_F(Destructibles, BossFightPiecesMakeTheirFirstEffectsWithTheSixtyFirstPiece) {
    BuildScene();
    auto* piece = Make<game::BossFightBuildingPathSimulation>("Piece", {0, 1, 0});
    harness.Frame();
    // Two full rounds of 61, which shows that the count repeats and does not fire just once.
    const Thinning seen = SetOff(
        *this, piece, 122, [&] { return Plays("FX_destructionSound_1"); },
        [&] { return Plays("FX_destructionSound_2"); });
    EXPECT_THAT(seen.smokes, ElementsAre(61, 122));
    EXPECT_THAT(seen.explosions, ElementsAre(61, 122));
    EXPECT_THAT(seen.first, ElementsAre(61, 122));
    EXPECT_THAT(seen.second, ElementsAre(61, 122));
}

TEST_F(Destructibles, ExplodeablePiecesSmokeEverySixthAndExplodeEveryTwentyFirst) {
    BuildScene();
    auto* piece = Make<game::ExplodeableObjectSimulation>("Piece", {0, 1, 0});
    harness.Frame();
    // 42 is seven rounds of 6 and two of 21, so smoke and explosion fall together on the last
    // call.
    const Thinning seen = SetOff(
        *this, piece, 42, [&] { return Plays("FX_explosionSound_1"); },
        [&] { return Plays("FX_explosionSound_2"); });
    EXPECT_THAT(seen.smokes, ElementsAre(6, 12, 18, 24, 30, 36, 42));
    EXPECT_THAT(seen.explosions, ElementsAre(21, 42));
    // Each sound belongs to one effect here, so the lists must match call for call.
    EXPECT_EQ(seen.first, seen.smokes);
    EXPECT_EQ(seen.second, seen.explosions);
    EXPECT_FLOAT_EQ(piece->smoke->transform().localScale().x, 1);
}

TEST_F(Destructibles, WithoutAPoolTheSoundsStillPlay) {
    BuildScene(false);
    auto* piece = Make<game::NormalPathDestructSimulation>("Piece", {0, 1, 0});
    harness.Frame();
    // The tenth call is the one that plays the first sound. With a pool the fourth would already
    // have made smoke, so an empty smoke shows that effects are skipped without stopping the
    // sounds.
    for (int i = 0; i < 10; ++i) piece->ActiveDestructive();
    EXPECT_EQ(Plays("FX_destructionSound_1"), 1);
    EXPECT_FALSE(piece->smoke);
    EXPECT_TRUE(piece->active);
}

TEST_F(Destructibles, ANormalPathPieceRisesFallsBackToItsStartAndSwitchesOffAfterItsLifespan) {
    BuildScene();
    auto* piece = Make<game::NormalPathDestructSimulation>("Piece", {3, 1, 4});
    harness.Frame();
    // Written after the first frame and before the set-off, so the flight follows these numbers.
    piece->initialVelocity = 5;
    piece->randomRotateSpeed = 0;
    ASSERT_FLOAT_EQ(piece->gravity, -25);
    piece->ActiveDestructive();
    harness.Frames(6);  // t = 0.09375: near the top of its rise
    const float t = 6.0f / 64;
    // The height is start + (v + g * t) * t, without the usual half on gravity: 1 + (5 - 2.34) *
    // 0.09375 gives about 1.25. The piece peaks at 0.1 s and is back at 0.2 s.
    EXPECT_NEAR(piece->transform().position().y, 1 + (5 - 25 * t) * t, 1e-4);
    harness.Frames(7);  // t = 0.203: back at the start
    // At 13 frames the formula gives about 0.984, slightly below the start, which the tolerance of
    // 0.02 allows.
    EXPECT_NEAR(piece->transform().position().y, 1, 0.02);
    EXPECT_NEAR(piece->transform().position().x, 3, 1e-5);  // no side term
    EXPECT_TRUE(piece->object().activeSelf());
    // Subtracts the 13 frames already flown and one more, so the piece is checked one frame before
    // 2.5 s and again right on it.
    harness.Seconds(2.5 - 13.0 / 64 - 1.0 / 64);
    EXPECT_TRUE(piece->object().activeSelf());
    harness.Frame();
    EXPECT_FALSE(piece->object().activeSelf());
}

TEST_F(Destructibles, ThePieceSpinsByTheFormulaAboutItsRecordedRotation) {
    BuildScene();
    auto* piece = Make<game::ExplodeableObjectSimulation>("Piece", {0, 1, 0});
    harness.Frame();
    piece->initialVelocity = 4;
    piece->initialVelocityForward = 20;
    piece->randomRotateSpeed = 3;
    piece->ActiveDestructive();
    harness.Frames(8);
    const float t = 8.0f / 64;
    // At t = 0.125 the upward speed is 4 - 3.125 = 0.875 and the forward speed 20 - 0.3125 =
    // 19.6875. Multiplied by t, the piece is about 0.11 up and 2.46 along its direction.
    const float v = 4 - 25 * t, f = 20 - 2.5f * t;
    const engine::Vec3 expected =
        engine::Vec3(0, 1, 0) + engine::Vec3(0, 1, 0) * (v * t) + piece->initial2ndPosition * (f * t);
    EXPECT_NEAR(glm::length(piece->transform().position() - expected), 0, 1e-4);
    // The direction must have length 1, or the forward distance would be scaled by it.
    EXPECT_NEAR(glm::length(piece->initial2ndPosition), 1, 1e-5);
    // The angle follows the height gained, not the time: -0.109375 * 3 is about -0.33, applied to
    // all three axes.
    const float a = -v * t * 3;
    EXPECT_NEAR(engine::Angle(piece->transform().rotation(), engine::Euler(a, a, a)), 0, 0.01);
}

TEST_F(Destructibles, TheEndOfTheLevelFreezesNormalPathPiecesWhileArenaPiecesFinishTheirFlight) {
    BuildScene();
    auto* normal = Make<game::NormalPathDestructSimulation>("Normal", {0, 1, 0});
    auto* arena = Make<game::BossFightBuildingPathSimulation>("Arena", {10, 1, 0});
    auto* burst = Make<game::ExplodeableObjectSimulation>("Burst", {20, 1, 0});
    harness.Frame();
    // All three must be in the air before the level ends, so the freeze is tested on moving
    // pieces.
    normal->ActiveDestructive();
    arena->ActiveDestructive();
    burst->ActiveDestructive();
    harness.Frames(4);
    game::EventManager::TriggerEvent(Event::onPlayerWin);
    const engine::Vec3 frozen = normal->transform().position();
    const engine::Vec3 arenaAt = arena->transform().position();
    harness.Frames(4);
    // After the end, a boss contact, a set-off and a blast must each leave the frozen piece where
    // it is.
    normal->OnTriggerEnter(*MakeBoss({0, 1, 0}));
    normal->ActiveDestructive();
    normal->ActiveDestructiveExplosion();
    harness.Frames(4);
    // Exact equality is meant: not even one frame of drift is allowed.
    EXPECT_EQ(normal->transform().position(), frozen);
    EXPECT_NE(arena->transform().position(), arenaAt);
    EXPECT_TRUE(burst->active);
    harness.Seconds(6);
    EXPECT_EQ(harness.Find("Arena"), nullptr);  // destroyed at the end of their flight
    EXPECT_EQ(harness.Find("Burst"), nullptr);
    // The piece is still switched on long after its usual 2.5 s, so the freeze stops its lifespan
    // as well as its flight.
    EXPECT_TRUE(normal->object().activeSelf());
}

TEST_F(Destructibles, ABombBlastThrowsOnlyNormalPathPieces) {
    BuildScene();
    auto* normal = Make<game::NormalPathDestructSimulation>("Normal", {0, 1, 0});
    auto* arena = Make<game::BossFightBuildingPathSimulation>("Arena", {10, 1, 0});
    auto* burst = Make<game::ExplodeableObjectSimulation>("Burst", {20, 1, 0});
    harness.Frame();
    // The blast is sent through the shared interface, so each class answers for itself whether it
    // reacts.
    for (game::IDestructable* piece : std::vector<game::IDestructable*>{normal, arena, burst})
        piece->ActiveDestructiveExplosion();
    EXPECT_TRUE(normal->active);
    // A lower bound, since the speed of a thrown piece is not one fixed number.
    EXPECT_GE(normal->initialVelocity, 20);
    EXPECT_FALSE(arena->active);
    EXPECT_FALSE(burst->active);
    EXPECT_EQ(Plays("FX_destructionSound_1") + Plays("FX_destructionSound_2"), 0);
    EXPECT_FALSE(normal->smoke);  // no effects
}

TEST_F(Destructibles, ArenaPiecesSetThemselvesOffAfterTheirDelay) {
    BuildScene();
    auto* arena = Make<game::BossFightBuildingPathSimulation>("Arena", {10, 1, 0});
    // Nothing touches the piece here. It is still at rest after 2.9 s and flying by 3.1 s, so its
    // own delay lies in between.
    harness.Seconds(2.9);
    EXPECT_FALSE(arena->active);
    harness.Seconds(0.2);
    EXPECT_TRUE(arena->active);
}

TEST_F(Destructibles, TheBossWalkingIntoAPieceTriggerSetsItOff) {
    BuildScene();
    engine::SceneObject* o = harness.engine().CreateObject("Piece");
    // Kept inactive while it is put together, so the piece first wakes up with its tag and trigger
    // in place.
    o->SetActive(false);
    o->SetTag("Building");
    o->transform().SetPosition({0, 1, 0});
    o->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* piece = o->AddComponent<game::NormalPathDestructSimulation>();
    o->SetActive(true);
    // Starts ten units away; the frames that follow show that a distant boss sets nothing off.
    engine::BoxCollider* boss = MakeBoss({0, 1, -10});
    harness.Frames(3);
    EXPECT_FALSE(piece->active);
    // Moves the boss into the trigger and leaves the contact to the physics, where other tests
    // call the handler directly.
    boss->transform().SetPosition({0, 1, -0.5f});
    harness.Frames(3);
    EXPECT_TRUE(piece->active);
}

// One contact: the kind of prop, the tag of what touches it, whether it arrives as a trigger or as
// a collision, and whether the prop must swap.
struct SwapCase {
    bool building;  // the exploding-building kind
    const char* tag;
    bool trigger;
    bool swaps;
};

class SwapProps : public WorldObjectsFixture, public testing::WithParamInterface<SwapCase> {};

TEST_P(SwapProps, SwapToTheBrokenVersionOnTheirContacts) {
    const SwapCase c = GetParam();
    engine::SceneObject* broken = harness.engine().CreateObject("Broken");
    broken->SetActive(false);
    engine::SceneObject* intact = harness.engine().CreateObject("Intact");
    intact->AddComponent<engine::MeshFilter>();
    auto* renderer = intact->AddComponent<engine::MeshRenderer>();
    auto* box = intact->AddComponent<engine::BoxCollider>();
    // Held through the base class, so the contact calls below are the same for both kinds.
    game::ActiveDestructivePars* swap =
        c.building ? intact->AddComponent<game::ActiveDestructivePars_EXPLODEBUILDING>()
                   : intact->AddComponent<game::ActiveDestructivePars>();
    swap->root_DestruciveObject = broken;
    harness.Frame();
    engine::BoxCollider* other = Other(c.tag);
    if (c.trigger) {
        swap->OnTriggerEnter(*other);
    } else {
        // Only the collider and the object are filled in; the contact is handed over directly,
        // without running the physics.
        engine::Collision contact;
        contact.collider = other;
        contact.object = &other->object();
        swap->OnCollisionEnter(contact);
    }
    // The intact prop is not destroyed: its renderer and collider go off in the same step as the
    // broken version comes on.
    EXPECT_EQ(broken->activeSelf(), c.swaps);
    EXPECT_EQ(renderer->enabled(), !c.swaps);
    EXPECT_EQ(box->enabled(), !c.swaps);
}

// The way of contact matters as much as the tag: a trap swaps the exploding building as a trigger
// but not as a collision.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwapProps,
    testing::Values(SwapCase{false, "Boss", false, true}, SwapCase{false, "Trap", true, true},
                    SwapCase{false, "EnemyThrowObject", true, false},
                    SwapCase{false, "Building", false, false},
                    SwapCase{true, "EnemyThrowObject", false, true}, SwapCase{true, "Trap", false, false},
                    SwapCase{true, "Trap", true, true}, SwapCase{true, "Boss", true, true}));

TEST_F(Destructibles, TheExplodingBuildingStopsItsExplosionWhenItSwaps) {
    engine::SceneObject* intact = harness.engine().CreateObject("Intact");
    engine::SceneObject* fx = harness.engine().CreateObject("FX_Explosion");
    auto* sequence = fx->AddComponent<engine::EffectSequence>();
    engine::EffectStep wait;
    wait.type = engine::EffectStepType::Wait;
    // The long wait keeps the sequence playing, so finding it stopped at the end can only come
    // from the swap.
    wait.seconds = 5;
    sequence->steps.push_back(wait);
    auto* swap = intact->AddComponent<game::ActiveDestructivePars_EXPLODEBUILDING>();
    swap->Explosion_FB = sequence;
    sequence->Play();
    swap->SelfDestruct();  // no broken version set: only the switches run
    EXPECT_FALSE(sequence->IsPlaying());
}

TEST_F(Destructibles, ADecorativePropFallsOnlyWhenNothingIsWithinFourUnitsBelowIt) {
    BuildScene();
    engine::SceneObject* ground = harness.engine().CreateObject("Ground");
    // The box is one unit high, so its top lies at 0 and the heights below are distances to the
    // ground: 3.9 is within four units, 4.2 is not.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    auto* held = Make<game::DecorativeObjectBehavior>("Held", {0, 3.9f, 0});
    auto* loose = Make<game::DecorativeObjectBehavior>("Loose", {0, 4.2f, 0});
    // Lower than the others, but the ground ends at x = 10, so there is nothing beneath it.
    auto* overVoid = Make<game::DecorativeObjectBehavior>("OverVoid", {50, 3, 0});
    // The fall does not begin at once: after two frames the prop still hangs, and the third sets
    // it off.
    harness.Frames(2);
    EXPECT_FALSE(overVoid->isFall);
    harness.Frame();
    EXPECT_TRUE(overVoid->isFall);
    EXPECT_TRUE(overVoid->active);
    EXPECT_TRUE(loose->isFall);
    harness.Frames(30);
    EXPECT_FALSE(held->active);
    // Exact equality shows that the held prop never started to move.
    EXPECT_EQ(held->transform().position(), engine::Vec3(0, 3.9f, 0));
    EXPECT_EQ(Plays("FX_decorativeExplosiobSound"), 0);  // a fall makes no sound
    harness.Seconds(2.5);
    EXPECT_FALSE(overVoid->object().activeSelf());
}

TEST_F(Destructibles, TheBossSetsADecorativePropOffWhichThenKnocksBuildingPieces) {
    BuildScene();
    engine::SceneObject* ground = harness.engine().CreateObject("Ground");
    // The ground's top is at 0.5, half a unit below the prop, so it does not fall by itself and
    // the boss is the cause of what follows.
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    auto* prop = Make<game::DecorativeObjectBehavior>("Prop", {0, 1, 0});
    engine::SceneObject* sparks = harness.engine().CreateObject("Sparks");
    auto* particles = sparks->AddComponent<engine::ParticleEmitter>();
    // Silenced first, so particles seen playing later were started by the prop.
    particles->playOnEnable = false;
    particles->Stop();
    prop->explosion_Particle = particles;
    auto* piece = Make<game::NormalPathDestructSimulation>("Piece", {30, 1, 0}, "Building");
    harness.Frame();
    // The contacts are handed over by direct calls, so the piece can stand far away, where the
    // physics adds none of its own.
    engine::BoxCollider* pieceBox = piece->object().AddComponent<engine::BoxCollider>();
    prop->OnTriggerEnter(*pieceBox);
    EXPECT_FALSE(piece->active);  // a prop at rest knocks nothing
    engine::BoxCollider* boss = MakeBoss({100, 0, 0});
    prop->OnTriggerEnter(*boss);
    prop->OnTriggerEnter(*boss);
    EXPECT_TRUE(prop->active);
    // Each hit plays the sound again, although the prop is already set off after the first.
    EXPECT_EQ(Plays("FX_decorativeExplosiobSound"), 2);
    EXPECT_TRUE(particles->isPlaying());
    // Stopped by hand so that a restart on the third hit would show.
    particles->Stop();
    prop->OnTriggerEnter(*boss);
    EXPECT_FALSE(particles->isPlaying());  // the particles play on the first hit only
    // The same contact as before the boss came, now with a moving prop: this time the piece is
    // knocked loose.
    prop->OnTriggerEnter(*pieceBox);
    EXPECT_TRUE(piece->active);
}

TEST_F(Destructibles, BossContactsPlayTheBuildingSoundsWithTheirSmokeAndExplosions) {
    BuildScene();
    engine::SceneObject* body = harness.engine().CreateObject("Body");
    auto* handler = body->AddComponent<game::BossCollisionHandler>();
    harness.Frame();
    // Left empty: the handler's count goes up with every contact, whatever was touched.
    engine::Collision contact;
    std::vector<int> normal, heavy;
    for (int i = 1; i <= 22; ++i) {
        const int a = Plays("FX_destructionSound_1"), b = Plays("FX_destructionSound_2");
        handler->OnCollisionEnter(contact);
        if (Plays("FX_destructionSound_1") != a) normal.push_back(i);
        if (Plays("FX_destructionSound_2") != b) heavy.push_back(i);
    }
    // The two sounds run on separate counts of 11 and 21, so within 22 contacts the first plays
    // twice and the second once.
    EXPECT_THAT(normal, ElementsAre(11, 22));
    EXPECT_THAT(heavy, ElementsAre(21));
}

}  // namespace
}  // namespace worldtest
