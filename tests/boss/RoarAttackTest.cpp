// The boss's roar: which attack each roar starts, the water level's call, the gravity ball's ring,
// limits, early stop and end of level, the skull missile and the earthquake.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "boss/BossFixture.h"
#include "boss/EnemyGhostController.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace bosstest {
namespace {

// Drives the boss's roar attacks through the shared boss fixture and checks what each one does to
// loose physics props, ghosts, the camera helicopter and the effect log. A test builds the level,
// places props around the boss, starts a roar and then advances game time to just before and just
// after a known moment. Roar() picks the attack by setting the skill's rotation state first, while
// the rotation tests let the seeded random source choose. Props are remembered in creation order,
// and the ring tests rely on a prop's index matching its orbit slot.
class RoarAttacks : public BossFixture {
protected:
    /// A loose prop on the gravity ball's layer, hovering until something moves it.
    engine::Rigidbody* Prop(engine::Vec3 at, const std::string& name = "Loose") {
        // Gravity stays off so that an untouched prop keeps a velocity of exactly zero, which
        // several tests compare with ==. The layer has to be set, as the gravity ball picks its
        // objects by it.
        engine::SceneObject* prop = harness.engine().CreateObject(name);
        prop->SetLayer(14);
        prop->transform().SetPosition(at);
        prop->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        auto* body = prop->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        props.push_back(body);
        return body;
    }
    /// `count` props on a ring around the boss's centre at the given distance.
    void PropRing(int count, float distance) {
        const engine::Vec3 c = Centre();
        for (int i = 0; i < count; ++i) {
            // Angles are in radians and start on the +z axis: with count 4 the props stand at 0,
            // 90, 180 and 270 degrees. A count of 0 skips the loop, so nothing is divided by zero.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            Prop(c + engine::Vec3(std::sin(a) * distance, 0, std::cos(a) * distance));
        }
    }
    engine::Vec3 Centre() const { return behavior->GetCenterPosition(); }
    /// Starts the given roar attack: the last one differs, so this index is kept.
    void Roar(int attack) {
        skill->roarIndex = attack;
        // Adding one modulo 3 gives a different index for each of 0 to 2, for example 2 becomes 0.
        // If both were equal, the skill would count the roar as a repeat and move on to another
        // attack.
        skill->lastIndex_Roar = (attack + 1) % 3;
        skill->ActivateSkill(game::BossStateEnum::Roar);
    }
    // Walks the objects of the active scene and adds 1 for each that carries the ghost component,
    // so it finds missiles the skill itself no longer refers to.
    int Ghosts() {
        int n = 0;
        for (engine::SceneObject* o : harness.engine().activeScene().objects())
            n += o->GetComponent<game::EnemyGhostController>() != nullptr;
        return n;
    }
    engine::SceneObject* Ball() const { return skill->gravity_LightningBall.get(); }

    // Raw pointers that stay listed after their object is destroyed. A test that destroys a prop
    // must not touch that entry again, nor loop over the whole list.
    std::vector<engine::Rigidbody*> props;
};

class RoarRotation : public RoarAttacks, public testing::WithParamInterface<std::uint64_t> {};

TEST_P(RoarRotation, TenRoarsNeverRepeatAnAttackAndNeverOpenWithTheGravityBall) {
    Build();
    // Seeded after Build, so whatever the setup draws cannot shift the sequence the roars see.
    engine::Random::Seed(GetParam());
    std::vector<int> attacks;
    for (int i = 0; i < 10; ++i) {
        skill->ActivateSkill(game::BossStateEnum::Roar);
        attacks.push_back(skill->roarIndex);
        // One frame between roars is far less than any attack's delay, so the ten roars overlap.
        // Only the choice of attack and the immediate event are under test here.
        harness.Frame();
    }
    EXPECT_NE(attacks.front(), game::BossSkill::kRoarGravityBall);
    int balls = 0;
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        if (i > 0) {
            EXPECT_NE(attacks[i], attacks[i - 1]) << "roar " << i;
        }
        balls += attacks[i] == game::BossSkill::kRoarGravityBall;
    }
    // The event is raised as the attack starts, not when the ball appears a second later, so it
    // can be counted without waiting.
    EXPECT_EQ(bus(Event::onGravityBallActive), balls);  // every ball index started its attack
    EXPECT_FALSE(behavior->isSkillOnStillActivated);    // roars never hold the scheduler
}

TEST_P(RoarRotation, InAWaterLevelTheRoarCallsTheWaterAndStillMovesTheIndexOn) {
    Build();
    // These props only serve as witnesses: an earthquake would kick them and a gravity ball would
    // hold them.
    PropRing(4, 30);
    engine::Random::Seed(GetParam());
    game::EventManager::TriggerEvent(Event::onRescueModeActive);
    // Read before the first roar, so the first comparison is also against the index the skill
    // itself remembers.
    int last = skill->lastIndex_Roar;
    for (int i = 0; i < 10; ++i) {
        skill->ActivateSkill(game::BossStateEnum::Roar);
        EXPECT_NE(skill->roarIndex, last) << "roar " << i;
        last = skill->roarIndex;
        harness.Frame();
    }
    EXPECT_EQ(bus(Event::onCallingWaterRaising), 10);
    // Three seconds outlast the start delays of all three attacks: 0.5 s for the earthquake, 1 s
    // for the ball and 1.5 s for the missile. An attack started by mistake would have shown itself
    // by now.
    GameSeconds(3);
    EXPECT_EQ(bus(Event::onGravityBallActive), 0);
    EXPECT_EQ(Ghosts(), 0);
    for (engine::Rigidbody* body : props) EXPECT_EQ(body->velocity(), engine::Vec3(0));  // no quake
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoarRotation, testing::Values(1u, 2u, 3u, 4u, 5u));

TEST_F(RoarAttacks, WithTheGravitySkillSwitchedOffTheBallIndexStartsNothing) {
    Build();
    PropRing(3, 30);
    skill->ToggleGravitySkill();
    Roar(game::BossSkill::kRoarGravityBall);
    // Twice the second the ball needs to form, so its absence is not just a matter of timing.
    GameSeconds(2);
    EXPECT_EQ(bus(Event::onGravityBallActive), 0);
    EXPECT_FALSE(Ball()->activeSelf());
    EXPECT_FALSE(props[0]->isKinematic());
}

TEST_F(RoarAttacks, TheGravityBallLiftsNineObjectsIntoThreeRingsAndFlingsThemAfterSixSeconds) {
    Build();
    PropRing(9, 40);
    // Sits beyond the ball's reach but on the same layer, so only distance can keep it out of the
    // nine collected.
    engine::Rigidbody* far = Prop(Centre() + engine::Vec3(0, 0, 120), "Far");
    ASSERT_FALSE(Ball()->activeSelf());
    Roar(game::BossSkill::kRoarGravityBall);
    EXPECT_EQ(bus(Event::onGravityBallActive), 1);
    GameSeconds(0.9);
    EXPECT_FALSE(Ball()->activeSelf());  // the ball forms after a second
    GameSeconds(0.2);
    EXPECT_TRUE(Ball()->activeSelf());
    // Asserted rather than expected, because the loops below index slots and props up to 8.
    ASSERT_EQ(skill->numColliders, 9);
    ASSERT_EQ(skill->GravityBallOrbit().size(), 9u);

    const engine::Vec3 c = Centre();
    std::set<int> angles;
    for (int i = 0; i < 9; ++i) {
        const engine::Vec3 target = skill->GravityBallTarget(i, 9);
        const engine::Vec3 flat(target.x - c.x, 0, target.z - c.z);
        // Whole-number division puts three objects on each layer, and each layer is 1 wider and 9
        // higher than the one below. Slot 7 is on layer 7 / 3 = 2, so its radius is 62 and its
        // height 18.
        EXPECT_NEAR(engine::Magnitude(flat), 60.0f + static_cast<float>(i / 3), 1e-3f) << i;
        EXPECT_NEAR(target.y - c.y, 9.0f * static_cast<float>(i / 3), 1e-3f) << i;
        // Turns the slot's direction into whole degrees from 0 to 359 so that the set can spot
        // duplicates. Adding 360 before the modulo maps -90 to 270.
        angles.insert(static_cast<int>(std::lround(std::atan2(flat.x, flat.z) * 57.29578f + 360)) % 360);
        EXPECT_TRUE(props[static_cast<std::size_t>(i)]->isKinematic());
        EXPECT_FALSE(props[static_cast<std::size_t>(i)]->useGravity());
    }
    EXPECT_EQ(angles.size(), 9u);  // no two slots on top of each other
    EXPECT_FALSE(far->isKinematic());

    // The ring has formed: each object at its layer's height, spinning round C; the spin keeps
    // them trailing their slots, all on one circle well out from the boss.
    GameSeconds(4);
    const engine::Vec3 first = props[0]->transform().position();
    // The first object's actual distance serves as the reference for the rest, since objects
    // trailing their slots need not be at the nominal 60.
    const float ring = engine::Magnitude(engine::Vec3(first.x - c.x, 0, first.z - c.z));
    EXPECT_GT(ring, 20.0f);
    for (int i = 0; i < 9; ++i) {
        const engine::Vec3 p = props[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_NEAR(p.y - c.y, 9.0f * static_cast<float>(i / 3), 1.0f) << i;
        EXPECT_NEAR(engine::Magnitude(engine::Vec3(p.x - c.x, 0, p.z - c.z)), ring, 1.5f) << i;
    }
    EXPECT_EQ(far->transform().position(), c + engine::Vec3(0, 0, 120));

    // Flung with the drawn impulses in the frame the six seconds run out.
    const double end = harness.clock().Now() + 3;
    while (props[0]->isKinematic() && harness.clock().Now() < end) harness.Frame();
    for (int i = 0; i < 9; ++i) {
        engine::Rigidbody* body = props[static_cast<std::size_t>(i)];
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
        const engine::Vec3 impulse = skill->GravityBallImpulse(i);
        EXPECT_GE(impulse.y, 5);
        EXPECT_LT(impulse.y, 30);
        // An impulse changes velocity by impulse / mass. The tight tolerance holds only because
        // the loop above stops in the very frame of release, before gravity has altered the speed.
        EXPECT_LT(engine::Magnitude(body->velocity() - impulse / body->mass()), 1e-3f) << i;
    }
    EXPECT_TRUE(skill->GravityBallOrbit().empty());
    EXPECT_TRUE(skill->canChangeAnimWalk);
    GameSeconds(1.1);
    EXPECT_FALSE(Ball()->activeSelf());  // it switches itself off after the orbit
}

class DegenerateRing : public RoarAttacks, public testing::WithParamInterface<int> {};

// Covers rings too small to fill a layer of three. The finiteness checks catch a division by a
// zero slot count, which in floating point gives infinity or NaN instead of stopping the program.
// With no objects the ball must still appear and the loops simply do nothing.
TEST_P(DegenerateRing, FewObjectsStillGetAFiniteRingAndAreFlungAtTheEnd) {
    Build();
    const int count = GetParam();
    PropRing(count, 30);
    Roar(game::BossSkill::kRoarGravityBall);
    GameSeconds(1.1);
    EXPECT_TRUE(Ball()->activeSelf());
    ASSERT_EQ(skill->numColliders, count);
    for (int i = 0; i < count; ++i) {
        const engine::Vec3 target = skill->GravityBallTarget(i, count);
        EXPECT_TRUE(std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z));
        EXPECT_GE(engine::Distance(target, Centre()), 60.0f);
    }
    if (count == 2) {
        // At radius 60 a gap of 60 corresponds to 60 degrees of arc, so this demands that two
        // objects are clearly spread out and not side by side.
        EXPECT_GT(engine::Distance(skill->GravityBallTarget(0, 2), skill->GravityBallTarget(1, 2)), 60.0f);
    }
    GameSeconds(3);
    for (engine::Rigidbody* body : props) {
        const engine::Vec3 p = body->transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_GT(engine::Distance(p, Centre()), 20.0f);
    }
    // Brings the total to 7.3 s, just past the 1 s of forming plus the 6 s of orbit.
    GameSeconds(3.2);
    for (engine::Rigidbody* body : props) EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(skill->GravityBallOrbit().empty());
    EXPECT_EQ(harness.LogLines(engine::LogLevel::Error).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, DegenerateRing, testing::Values(0, 1, 2));

TEST_F(RoarAttacks, TheGravityBallGathersAtMostTwentyFiveAndTheEarthquakeKicksAtMostFifty) {
    Build();
    PropRing(30, 50);
    Roar(game::BossSkill::kRoarGravityBall);
    GameSeconds(1.1);
    EXPECT_EQ(skill->numColliders, 25);
    int held = 0;
    for (engine::Rigidbody* body : props) held += body->isKinematic();
    EXPECT_EQ(held, 25);
    // Ends 7.1 s after the roar, when the 25 held objects have been flung.
    GameSeconds(6);
    for (engine::Rigidbody* body : props) {
        body->SetUseGravity(false);
        // The fling leaves props moving, with upward impulses of up to nearly 30. Unless cleared,
        // that would break the zero check below and could pass for an earthquake kick of more than
        // 25.
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }

    PropRing(30, 150);  // 60 within 200 now
    Roar(game::BossSkill::kRoarEarthquake);
    // Just short of the 0.5 s delay, so no prop may have moved yet.
    GameSeconds(0.45);
    for (engine::Rigidbody* body : props) EXPECT_EQ(body->velocity(), engine::Vec3(0));
    GameSeconds(2);  // 0.5 s, then one kick a frame
    int kicked = 0;
    // With gravity off, the props kicked first do not lose their upward speed to falling before
    // the count is taken.
    for (engine::Rigidbody* body : props) kicked += body->velocity().y > 25;
    EXPECT_EQ(kicked, 50);
    EXPECT_TRUE(skill->canChangeAnimWalk);
}

TEST_F(RoarAttacks, ShootingTheBallEndsTheOrbitAndFlingsTheObjectsNextFrame) {
    Build();
    PropRing(6, 30);
    Roar(game::BossSkill::kRoarGravityBall);
    GameSeconds(3);  // two seconds into the orbit
    ASSERT_TRUE(props[0]->isKinematic());
    const engine::Vec3 heldAt = props[0]->transform().position();
    game::EventManager::TriggerEvent(Event::onGravityBallStop);
    // The event only asks for the stop; the release itself happens as the orbit runs in the next
    // frame.
    harness.Frame();
    for (int i = 0; i < 6; ++i) {
        engine::Rigidbody* body = props[static_cast<std::size_t>(i)];
        EXPECT_FALSE(body->isKinematic()) << i;
        EXPECT_TRUE(body->useGravity()) << i;
        EXPECT_LT(engine::Magnitude(body->velocity() - skill->GravityBallImpulse(i) / body->mass()), 1e-3f)
            << i;
    }
    EXPECT_LT(engine::Distance(props[0]->transform().position(), heldAt), 3.0f);  // flung from where it was
    EXPECT_TRUE(skill->GravityBallOrbit().empty());
}

TEST_F(RoarAttacks, ObjectsRemovedDuringTheOrbitAreSkippedAndTheRestStillFly) {
    Build();
    PropRing(6, 30);
    Roar(game::BossSkill::kRoarGravityBall);
    GameSeconds(2);
    // One prop is destroyed and one merely switched off, since the orbit has to pass over both a
    // dead reference and an inactive object.
    engine::Destroy(&props[1]->object());
    props[2]->object().SetActive(false);
    const engine::Vec3 offAt = props[2]->transform().position();
    // Reaches 7.5 s, about half a second after the fling.
    GameSeconds(5.5);
    EXPECT_EQ(props[2]->transform().position(), offAt);
    EXPECT_FALSE(props[0]->isKinematic());
    // The tolerance leaves room for falling: half a second at 9.81 adds about 4.9 to the speed.
    // Slot 0 must still get its own impulse although later slots dropped out.
    EXPECT_LT(engine::Magnitude(props[0]->velocity() - skill->GravityBallImpulse(0)), 15.0f);
    EXPECT_EQ(harness.LogLines(engine::LogLevel::Error).size(), 0u);
}

struct EndCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Event outcome;
};

class EndDuringOrbit : public RoarAttacks, public testing::WithParamInterface<EndCase> {};

TEST_P(EndDuringOrbit, TheHeldObjectsDropWithoutAPush) {
    Build();
    PropRing(6, 30);
    Roar(game::BossSkill::kRoarGravityBall);
    GameSeconds(3);
    ASSERT_TRUE(props[0]->isKinematic());
    std::vector<float> heights;
    for (engine::Rigidbody* body : props) heights.push_back(body->transform().position().y);
    game::EventManager::TriggerEvent(GetParam().outcome);
    EXPECT_TRUE(skill->isGameOver);
    // Checked without running a frame: the objects must already be released when TriggerEvent
    // returns, with no impulse applied.
    for (engine::Rigidbody* body : props) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
        EXPECT_EQ(body->velocity(), engine::Vec3(0));
    }
    // Free fall over 0.4 s at 9.81 covers about 0.78, which clears the 0.5 margin below.
    GameSeconds(0.4);
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_LT(props[i]->transform().position().y, heights[i] - 0.5f) << i;  // falling where it was
        EXPECT_NEAR(props[i]->velocity().x, 0, 1e-3f);
        EXPECT_NEAR(props[i]->velocity().z, 0, 1e-3f);
    }
    if (GetParam().outcome == Event::onPlayerLose) {
        // The victory roar is the roar alone: no attack follows the level's end.
        EXPECT_EQ(skill->roarIndex, game::BossSkill::kRoarGravityBall);
        // rfind with position 0 can only match at the start, so this accepts any state whose name
        // begins with "roar".
        EXPECT_EQ(AnimatorState().rfind("roar", 0), 0u) << AnimatorState();
    }
    EXPECT_EQ(bus(Event::onGravityBallActive), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, EndDuringOrbit,
                         testing::Values(EndCase{"Win", Event::onPlayerWin},
                                         EndCase{"Loss", Event::onPlayerLose}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(RoarAttacks, TheSkullMissileLeavesTheMouthAfterOneAndAHalfSecondsAndTheCameraSwingsToIt) {
    Build(/*playerDistance=*/80);
    Roar(game::BossSkill::kRoarSkullMissile);
    GameSeconds(1.4);
    EXPECT_EQ(Ghosts(), 0);
    EXPECT_FALSE(helicopter->hasTargetChange);
    // Waits frame by frame so that the position is compared right at launch, before the missile
    // has flown off. The deadline keeps a missile that never comes from hanging the test.
    const double end = harness.clock().Now() + 1;
    while (!skill->missile && harness.clock().Now() < end) harness.Frame();
    engine::SceneObject* ghost = skill->missile.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(Ghosts(), 1);
    ASSERT_NE(ghost->GetComponent<game::EnemyGhostController>(), nullptr);
    const engine::Vec3 expected =
        behavior->bossMouth->transform().position() + boss->transform().Forward() * 25.0f;
    EXPECT_LT(engine::Distance(ghost->transform().position(), expected), 1.0f);
    EXPECT_TRUE(helicopter->hasTargetChange);
    EXPECT_TRUE(helicopter->isChanging);
    harness.Frames(2);
    EXPECT_TRUE(skill->canChangeAnimWalk);
}

TEST_F(RoarAttacks, WithoutAHelicopterTheSkullMissileStillFlies) {
    Build();
    engine::Destroy(&helicopter->object());
    // Lets the destruction take effect before the roar looks for a helicopter; the fixture's
    // pointer must not be used after this.
    harness.Frame();
    Roar(game::BossSkill::kRoarSkullMissile);
    GameSeconds(1.6);
    EXPECT_EQ(Ghosts(), 1);
    EXPECT_EQ(harness.LogLines(engine::LogLevel::Error).size(), 0u);
}

TEST_F(RoarAttacks, TheRoarClipPlaysOneRoarFeedbackAndAnEmptyListPlaysNothing) {
    Build();
    harness.engine().System<engine::EffectSystem>().ClearLog();
    Roar(game::BossSkill::kRoarEarthquake);
    GameSeconds(2.5);
    // Which of the two sequences plays is left open, so their sum has to be 1.
    EXPECT_EQ(Plays("FX_Roar") + Plays("FX_RoarBurst"), 1);
    EXPECT_EQ(Plays("FX_Accumulation"), 1);

    harness.engine().System<engine::EffectSystem>().ClearLog();
    skill->roar_FB.clear();
    // Called directly as well as through the roar's clip below, so the empty list is met on both
    // paths.
    skill->RoarEffectStart();
    Roar(game::BossSkill::kRoarSkullMissile);
    GameSeconds(2.5);
    EXPECT_EQ(Plays("FX_Roar") + Plays("FX_RoarBurst"), 0);
}

}  // namespace
}  // namespace bosstest
