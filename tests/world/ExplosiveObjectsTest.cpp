// Explosive objects: one life per switch-on, the chained blast that sets off one neighbour depth
// first, the crash into the helicopter, the win, and the gravity ball's early stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "world/ExplosiveObjectBehavior.h"
#include "world/TrapFixture.h"

namespace worldtest {
namespace {

using bosstest::Event;

// Objects are built switched off, given their settings and then switched on, which begins a life.
// A blast, a crash or the win spends that life: renderer and collider no longer both stay on,
// while the object itself remains active until a delay has run out. ActiveExplosion returns 7000
// whether the object is live or spent, so the tests tell the two apart by receiver hits, effect
// counts and hasExplode. Switching the object on again makes it live once more. Timed checks look
// just before and just after the moment an object goes.
class ExplosiveObjects : public TrapFixture {
protected:
    /// An explosive object far from the boss, on the hittable layer, tagged "Trap".
    game::ExplosiveObjectBehavior* Explosive(const std::string& name, engine::Vec3 position,
                                             bool canCountTime = true, bool gravityBall = false) {
        engine::SceneObject* o = harness.engine().CreateObject(name);
        // Switching on already acts on the settings, such as canCountTime, so everything below
        // must be in place before SetActive(true).
        o->SetActive(false);
        o->SetTag("Trap");
        o->SetLayer(12);
        o->transform().SetPosition(position);
        o->AddComponent<engine::MeshFilter>();
        o->AddComponent<engine::MeshRenderer>();
        o->AddComponent<engine::BoxCollider>();
        auto* explosive = o->AddComponent<game::ExplosiveObjectBehavior>();
        explosive->canCountTime = canCountTime;
        explosive->isGravityBall = gravityBall;
        // The object's name is part of each effect's name, so Plays can count the effects of one
        // object among several.
        explosive->explode_FB = Sequence("FX_Explode_" + name);
        explosive->hitHelicopter_FB = Sequence("FX_HitHeli_" + name);
        explosive->getHit_FB = Sequence("FX_GetHit_" + name);
        o->SetActive(true);
        return explosive;
    }
    /// A damage receiver on the hittable layer.
    SmallEnemyStandIn* Receiver(engine::Vec3 position) {
        return Make<SmallEnemyStandIn>("Receiver", position, "Untagged", 12);
    }
    // Looks at the two components, not at the active flag: a spent object is still active but
    // fails this check.
    bool Shown(game::ExplosiveObjectBehavior* e) {
        return e->GetComponent<engine::MeshRenderer>()->enabled() &&
               e->GetComponent<engine::BoxCollider>()->enabled();
    }
};

TEST_F(ExplosiveObjects, AShotObjectDamagesOneReceiverOnceAndVanishesTwoSecondsLater) {
    BuildReady();
    auto* barrel = Explosive("Barrel", {0, 3, 100});
    SmallEnemyStandIn* first = Receiver({2, 3, 100});
    SmallEnemyStandIn* second = Receiver({-2, 3, 100});
    EXPECT_FLOAT_EQ(barrel->ActiveExplosion(), 7000);
    EXPECT_FLOAT_EQ(barrel->ActiveExplosion(), 7000);  // spent: no effect
    EXPECT_THAT(first->hits, testing::ElementsAre(7000));
    // Both receivers are 2 units from the barrel, so the second is spared because a blast damages
    // a single receiver, not because it is out of reach.
    EXPECT_TRUE(second->hits.empty());
    EXPECT_EQ(Plays("FX_Explode_Barrel"), 1);
    EXPECT_FALSE(Shown(barrel));
    // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s mark.
    GameSeconds(1.9);
    EXPECT_TRUE(barrel->object().activeSelf());
    GameSeconds(0.2);
    EXPECT_FALSE(barrel->object().activeSelf());
    barrel->object().SetActive(true);  // a new life
    EXPECT_TRUE(Shown(barrel));
    barrel->ActiveExplosion();
    // The second hit shows that switching on made the barrel live again, not merely visible.
    EXPECT_EQ(first->hits.size(), 2u);
}

TEST_F(ExplosiveObjects, AnObjectSwitchedOffEarlyBySomethingElseStartsItsNextLifeLive) {
    BuildReady();
    auto* barrel = Explosive("Barrel", {0, 3, 100});
    SmallEnemyStandIn* receiver = Receiver({2, 3, 100});
    barrel->ActiveExplosion();
    barrel->object().SetActive(false);  // e.g. a pool taking it back before its 2 s are up
    barrel->object().SetActive(true);
    // If only the end of the 2 s delay cleared the spent state, this call would do nothing and the
    // receiver would show one hit.
    barrel->ActiveExplosion();
    EXPECT_THAT(receiver->hits, testing::ElementsAre(7000, 7000));
    EXPECT_EQ(Plays("FX_Explode_Barrel"), 2);
}

TEST_F(ExplosiveObjects, AChainSetsOffOneNeighbourAtATimeDepthFirst) {
    BuildReady();
    // Created far to near, so each one's query meets the farther neighbour before itself.
    auto* far = Explosive("Far", {0, 3, 130});
    auto* middle = Explosive("Middle", {0, 3, 115});
    auto* shot = Explosive("Shot", {0, 3, 100});
    auto* bystander = Explosive("Bystander", {5, 3, 100});  // in reach of the shot one, found after it
    SmallEnemyStandIn* receiver = Receiver({0, 3, 108});
    // Shot sets off Middle, 15 units away, and Middle sets off Far, another 15 on. Far is 30 from
    // Shot, so it can go off only through Middle.
    shot->ActiveExplosion();
    EXPECT_TRUE(middle->hasExplode);
    EXPECT_TRUE(far->hasExplode);
    // The bystander is only 5 units from Shot, but Middle has already taken the one neighbour that
    // Shot may set off.
    EXPECT_FALSE(bystander->hasExplode);
    EXPECT_EQ(Plays("FX_Explode_Far"), 1);
    // Far's reach misses the receiver; middle and shot each deal theirs.
    EXPECT_THAT(receiver->hits, testing::ElementsAre(7000, 7000));
    EXPECT_TRUE(Shown(bystander));
}

TEST_F(ExplosiveObjects, AnObjectFoundFirstInItsOwnBlastStillSetsOffItsNeighbour) {
    BuildReady();
    // Created first, the shot object is the first collider its own query returns.
    auto* shot = Explosive("Shot", {0, 3, 100});
    auto* neighbour = Explosive("Neighbour", {0, 3, 110});
    shot->ActiveExplosion();
    // Meeting its own collider first must not use up the single neighbour, or the chain would end
    // at the shot object.
    EXPECT_TRUE(neighbour->hasExplode);
    EXPECT_EQ(Plays("FX_Explode_Neighbour"), 1);
}

TEST_F(ExplosiveObjects, ANeighbourSetOffByTheChainIgnoresItsOwnShot) {
    BuildReady();
    auto* neighbour = Explosive("Neighbour", {0, 3, 110});
    auto* shot = Explosive("Shot", {0, 3, 100});
    shot->ActiveExplosion();
    harness.Frame();
    EXPECT_FALSE(shot->canGetDamage);
    EXPECT_FLOAT_EQ(neighbour->ActiveExplosion(), 7000);  // it is already spent
    // Still the one play from the chain, so the direct call added no second blast.
    EXPECT_EQ(Plays("FX_Explode_Neighbour"), 1);
}

TEST_F(ExplosiveObjects, ABlastThatDamagesEndsSlowMotionAtOnce) {
    BuildReady();
    auto* barrel = Explosive("Barrel", {0, 3, 3});  // beside the boss
    time->SlowTime(20, 10);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    barrel->ActiveExplosion();
    // No frame has run since SlowTime, so the return from 0.2 to 1 comes from the blast and not
    // from the slow motion running out.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(BossLost(), 7000);
}

TEST_F(ExplosiveObjects, AGravityBallStopsTheBossBallWhenItExplodesNotWhenItGoes) {
    BuildReady();
    auto* ball = Explosive("Ball", {0, 3, 100}, true, true);
    // Set by hand so that the blast has a camera turn to end.
    helicopter->hasTargetChange = true;
    ball->ActiveExplosion();
    EXPECT_EQ(bus(Event::onGravityBallStop), 1);
    EXPECT_FALSE(helicopter->hasTargetChange);
    GameSeconds(2.1);
    EXPECT_FALSE(ball->object().activeSelf());
    // Still one after the ball has gone: the stop belongs to the explosion, and switching off must
    // not send it again.
    EXPECT_EQ(bus(Event::onGravityBallStop), 1);
}

TEST_F(ExplosiveObjects, AnObjectThatCannotCountTimeEndsTheCameraTurnAtOnceAndGoesAfterEightSeconds) {
    BuildReady();
    // Must be set before the object is made, because switching on with canCountTime false is
    // itself what clears it.
    helicopter->hasTargetChange = true;
    auto* thrown = Explosive("Thrown", {0, 3, 100}, false, true);
    EXPECT_FALSE(helicopter->hasTargetChange);
    EXPECT_EQ(bus(Event::onGravityBallStop), 1);
    // 7.9 s and then 0.2 s more bracket the 8 s life; nothing sets this object off in between.
    GameSeconds(7.9);
    EXPECT_TRUE(thrown->object().activeSelf());
    GameSeconds(0.2);
    EXPECT_FALSE(thrown->object().activeSelf());
}

TEST_F(ExplosiveObjects, FlyingIntoTheHelicopterHurtsItOnce) {
    BuildReady();
    helicopter->object().SetTag("PlayerHelicopter");
    // The trigger handler is given a collider, so the helicopter needs a box of its own as well as
    // the tag.
    auto& heliBox = *helicopter->object().AddComponent<engine::BoxCollider>();
    auto* barrel = Explosive("Barrel", {0, 3, 100});
    // Called directly, so no physics step is needed; the second call stands for another contact
    // within the same life and must add no damage.
    barrel->OnTriggerEnter(heliBox);
    barrel->OnTriggerEnter(heliBox);
    EXPECT_THAT(heliHealth->hits, testing::ElementsAre(100));
    EXPECT_EQ(Plays("FX_HitHeli_Barrel"), 1);
    EXPECT_FALSE(Shown(barrel));
    EXPECT_FLOAT_EQ(barrel->ActiveExplosion(), 7000);  // spent: a shot does nothing
    // A crash plays its own effect and spends the same life as a blast, so the later shot cannot
    // play the explosion.
    EXPECT_EQ(Plays("FX_Explode_Barrel"), 0);
    GameSeconds(3.1);
    EXPECT_FALSE(barrel->object().activeSelf());
}

TEST_F(ExplosiveObjects, TheWinBlowsUpEveryLiveObjectWithinSixSeconds) {
    BuildReady();
    auto* live = Explosive("Live", {0, 3, 100});
    auto* off = Explosive("Off", {0, 3, 150});
    off->object().SetActive(false);
    game::EventManager::TriggerEvent(Event::onPlayerWin);
    // Checked without running a frame: the handlers act within TriggerEvent itself.
    EXPECT_EQ(Plays("FX_Explode_Live"), 1);
    EXPECT_EQ(Plays("FX_Explode_Off"), 1);  // its handler still hears the bus
    EXPECT_FALSE(Shown(live));
    GameSeconds(6.1);
    EXPECT_FALSE(live->object().activeSelf());
    // Off and on again starts a fresh life, so the second win can set the object off once more. A
    // handler added on every switch-on would be registered several times by now.
    off->object().SetActive(true);
    off->object().SetActive(false);
    off->object().SetActive(true);
    game::EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_EQ(Plays("FX_Explode_Off"), 2);  // one handler, however often it was switched on
}

TEST_F(ExplosiveObjects, TheBossFreezeStopsAThrownObjectInTheAir) {
    BuildReady();
    auto* barrel = Explosive("Barrel", {0, 30, 100});
    auto* body = barrel->object().AddComponent<engine::Rigidbody>();
    // Without gravity the body's speed comes only from the line below, so a zero afterwards is the
    // work of the freeze.
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 20});
    // The body is added after the object was switched on, so the test hands it to the behaviour
    // itself.
    barrel->rb = body;
    game::EventManager::TriggerEvent(Event::BossImmobilized);
    EXPECT_EQ(body->velocity(), engine::Vec3(0.0f));
}

}  // namespace
}  // namespace worldtest
