// BossSkill: dispatch, facing, throw, grab and the roar attacks.
#include "boss/BossSkill.h"

#include <algorithm>
#include <cmath>

#include "boss/BossBehavior.h"
#include "boss/HostageHealth.h"
#include "core/EventManager.h"
#include "core/HitInterfaces.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"

namespace game {

using Event = EventManager::EventName;

// Carries out the skills that BossBehavior schedules, and holds back the next one through
// isSkillOnStillActivated. ActivateSkill starts an animation state, a routine or a walk; Update
// does the turning and walking from flags which the skills set, and methods bound by name in
// Methods do the steps in between, such as spawning and releasing a thrown object. Nothing moves
// in Update before onGameReady. The first win or loss stops the routines, gives held objects back
// to physics and closes Update for good.
void BossSkill::Fields(engine::FieldVisitor& v) {
    v("gravity_LightningBall", gravity_LightningBall);
    v("skull_HommingMissle_Template", skull_HommingMissle_Template);
    v("bossDataSO", bossDataSO);
    v("bossAnimatorController", bossAnimatorController);
    v("bossBehavior", bossBehavior);
    v("throwObjects", throwObjects);
    v("bossHand", bossHand);
    v("walk_FB", walk_FB);
    v("instantiateObject_FB", instantiateObject_FB);
    v("grabPlayer_FB", grabPlayer_FB);
    v("roar_FB", roar_FB);
    v("throwObject_FB", throwObject_FB);
    v("die_FB", die_FB);
    v("grabPlayerSuccessed_FB", grabPlayerSuccessed_FB);
}

// These methods are reached by name, and some depend on earlier steps: ObjectThrowToPlayer throws
// what InstantiateThrowObject put in the hand, and DamagePlayer hurts someone just while a grab
// has its damage window open.
void BossSkill::Methods(engine::MethodTable& m) {
    m("InstantiateThrowObject", &BossSkill::InstantiateThrowObject);
    m("ObjectThrowToPlayer", &BossSkill::ObjectThrowToPlayer);
    m("SlowTime", &BossSkill::SlowTime);
    m("BreakSlowTime", &BossSkill::BreakSlowTime);
    m("SlowTimeGetGrabPlayer", &BossSkill::SlowTimeGetGrabPlayer);
    m("DamagePlayer", &BossSkill::DamagePlayer);
    m("WalkEffect", &BossSkill::WalkEffect);
    m("RoarEffectStart", &BossSkill::RoarEffectStart);
    m("ToggleGravitySkill", &BossSkill::ToggleGravitySkill);
}

void BossSkill::Validate(const engine::ContentCheck& check) const {
    // Update stops early without this data, but the grab, the throw and the slow-time methods read
    // it with no check of their own.
    if (!bossDataSO) check.Fail("bossDataSO", "the boss needs its tuning data");
    if (!skull_HommingMissle_Template)
        check.Fail("skull_HommingMissle_Template", "the roar's skull missile needs its template");
}

void BossSkill::Create() {
    Singleton<BossSkill>::Create();
    playerController = Singleton<PlayerController>::instance();
    timeController = Singleton<TimeController>::instance();
    helicopterController = Singleton<HelicopterController>::instance();
    if (!bossBehavior) bossBehavior = GetComponent<BossBehavior>();
    if (!bossAnimatorController) bossAnimatorController = GetComponent<BossAnimatorController>();
    // The walk back after a grab heads for this point, so it has to be taken before the boss first
    // moves.
    originalPosition = transform().position();
    EventManager::RegisterEvent(Event::onEscapeModeActivated, this,
                                &BossSkill::ChangeBossBehaviorToEscapeMode);
    EventManager::RegisterEvent(Event::onGameReady, this, &BossSkill::StartBossAction);
    EventManager::RegisterEvent(Event::onPlayerWin, this, &BossSkill::StopBossActionWhenPlayerWin);
    EventManager::RegisterEvent(Event::onPlayerLose, this, &BossSkill::StopBossActionWhenBossWin);
    EventManager::RegisterEvent(Event::onRescueModeActive, this, &BossSkill::ActiveRescueAbility);
    EventManager::RegisterEvent(Event::onGravityBallStop, this, &BossSkill::StopGravityBallRoutine);
    EventManager::RegisterEvent(Event::onStopBossGrabPlayer, this, &BossSkill::GetHitAction);
    canUseGravitySkill = true;
}

void BossSkill::OnDestroy() {
    // The play scene is ending: nothing may keep listening on its bus.
    EventManager::ClearAllEvent();
}

// Looks the controller up again while the reference is empty, so it may appear later than this
// object. Callers still have to handle null.
TimeController* BossSkill::Time() {
    if (!timeController) timeController = Singleton<TimeController>::instance();
    return timeController.get();
}

void BossSkill::ChangeState(BossStateEnum state) {
    if (BossAnimatorController* animation = bossAnimatorController.get()) animation->ChangeState(state);
}

// BossBehavior's loop reads this flag after its cooldown. A skill that sets it to true must clear
// it on its way out, or the next skill waits for the failsafe.
void BossSkill::SetSkillStillActive(bool active) {
    if (BossBehavior* behavior = bossBehavior.get()) behavior->isSkillOnStillActivated = active;
}

// With no player the distance to the target comes out as 0, so a grab starts on the spot instead
// of walking.
engine::Vec3 BossSkill::PlayerPosition() const {
    if (PlayerController* player =
            playerController ? playerController.get() : Singleton<PlayerController>::instance())
        return player->transform().position();
    // No shooter in the scene: the boss stays where it is.
    return transform().position();
}

void BossSkill::ActivateSkill(BossStateEnum state) {
    // Set back to true at the end of each roar routine and when a thrown object is released.
    canChangeAnimWalk = false;
    switch (state) {
        case BossStateEnum::Grab:
            if (isEscapeMode)
                StartEscapeGrabApproach();
            else
                StartGrabApproach();
            break;
        case BossStateEnum::Roar:
            StartRoarSkill();
            break;
        case BossStateEnum::Throw:
            // Sent in both modes before the throw begins. Outside escape mode this case then just
            // changes the animation state, and the object itself is handled by
            // InstantiateThrowObject and ObjectThrowToPlayer.
            EventManager::TriggerEvent(Event::onBossThrowObject);
            if (isEscapeMode)
                StartRoutine(EscapeThrowRoutine());
            else
                ChangeState(BossStateEnum::Throw);
            break;
        default:
            break;
    }
}

// Draws again until the index differs from the last roar's, so after 1 comes 0 or 2. The draw is
// recorded even when no attack follows it.
void BossSkill::StartRoarSkill() {
    ChangeState(BossStateEnum::Roar);
    while (roarIndex == lastIndex_Roar) roarIndex = engine::Random::Range(0, 3);
    lastIndex_Roar = roarIndex;
    // In rescue mode the rising water takes the place of all three roar attacks.
    if (isRescueModeActivated) {
        EventManager::TriggerEvent(Event::onCallingWaterRaising);
        return;
    }
    switch (roarIndex) {
        case kRoarEarthquake:
            StartRoutine(EarthquakeRoutine());
            break;
        case kRoarSkullMissile:
            StartRoutine(SkullMissileRoutine());
            break;
        case kRoarGravityBall:
            if (canUseGravitySkill) StartRoutine(GravityBallRoutine());
            break;
        default:
            break;
    }
}

void BossSkill::RoarEffectStart() {
    // An empty list has nothing to play; Range(0, 0) would still give index 0.
    if (roar_FB.empty()) return;
    roarFB_Index = engine::Random::Range(0, static_cast<int>(roar_FB.size()));
    Play(roar_FB[static_cast<std::size_t>(roarFB_Index)]);
}

void BossSkill::ActiveRescueAbility() {
    isRescueModeActivated = true;
}

// Clearing the flag doesn't cut the routine off: its loop ends at the next check and the objects
// are then flung as usual. BackGravityToOrigin is the way to let them go without a fling.
void BossSkill::StopGravityBallRoutine() {
    isGravityBallActive = false;
}

engine::Vec3 BossSkill::CentrePosition() const {
    if (BossBehavior* behavior = bossBehavior.get()) return behavior->GetCenterPosition();
    return transform().position();
}

// Waits, collects the colliders around the boss, takes their bodies away from physics, circles
// them for up to six seconds and flings them outward. StopAllRoutines can end it at any wait,
// which is why the outcome handlers release the objects themselves.
engine::Routine BossSkill::GravityBallRoutine() {
    isGravityBallActive = true;
    EventManager::TriggerEvent(Event::onGravityBallActive);
    co_await engine::WaitSeconds{kGravityBallDelay};
    if (engine::SceneObject* ball = gravity_LightningBall.get()) ball->SetActive(true);

    // Held as references, because an object may be destroyed while it circles; later steps check
    // each one again.
    hitColliders.clear();
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(CentrePosition(), kGravityBallReach, layerMask, kGravityBallCapacity))
        hitColliders.emplace_back(collider);
    numColliders = static_cast<int>(hitColliders.size());

    // The ring stays where the boss was when it formed.
    gravityCentre_ = CentrePosition();
    BossBehavior* behavior = bossBehavior.get();
    gravityForward_ = behavior ? behavior->transform().Forward() : transform().Forward();

    orbit_.clear();
    for (const engine::Ref<engine::Collider>& ref : hitColliders) {
        engine::Collider* collider = ref.get();
        if (engine::Rigidbody* body = collider->attachedBody()) {
            // A kinematic body ignores gravity and forces, so StepGravityBall alone decides where
            // it is. ReleaseGravityBall has to undo both settings.
            body->SetUseGravity(false);
            body->SetKinematic(true);
        }
        // One slot per collider, with or without a body, so index i means the same object in
        // hitColliders, orbit_ and launchImpulses_. Skipping an entry here would shift the
        // impulses.
        orbit_.emplace_back(&collider->object());
    }
    // Set anew for each ball, since timer still holds the value from the last run.
    radius = 60;
    layerHeight = 1;
    timer = 0;
    duration = 6;
    // Each impulse is drawn before the circling starts and has a positive upward part, so every
    // object with a body is thrown up as well as sideways.
    launchImpulses_.clear();
    for (int i = 0; i < numColliders; ++i)
        launchImpulses_.emplace_back(engine::Random::Range(-160, 160), engine::Random::Range(5, 30),
                                     engine::Random::Range(-160, 160));
    rotationSpeed = 100;
    bossRotation = engine::kIdentityRotation;

    // Ends when the time is up or when onGravityBallStop clears the flag. If the flag was cleared
    // during the opening delay, the objects are flung without circling.
    while (timer < duration && isGravityBallActive) {
        const float dt = engine::Time::deltaTime();
        StepGravityBall(dt);
        timer += dt;
        co_await engine::NextFrame{};
    }
    isGravityBallActive = false;
    ReleaseGravityBall(/*fling=*/true);
    canChangeAnimWalk = true;
}

// Gives the point in the rings that object index is pulled toward. It depends on the count, the
// index and the values recorded when the ball formed, so it stays the same from frame to frame.
engine::Vec3 BossSkill::GravityBallTarget(int index, int count) const {
    if (count <= 0) return gravityCentre_;
    // Fewer than three objects would leave no slot per layer: each then gets a ring of its own.
    const int perLayer = std::max(count / 3, 1);
    // With 9 objects there are 3 per layer, so index 4 is layer 1, slot 1: radius 60 + 1 = 61,
    // height 9, slot angle 120 degrees. The forward is turned by 4 * 40 = 160 degrees as well, 280
    // in all. With 10 objects, index 9 lands alone in a fourth layer.
    const int layer = index / perLayer;
    const int slot = index % perLayer;
    const float layerRadius = radius + layerHeight * static_cast<float>(layer);
    const float height = layerHeight * 9 * static_cast<float>(layer);
    const float slotAngle = 360.0f / static_cast<float>(perLayer) * static_cast<float>(slot);
    const engine::Vec3 up(0, 1, 0);
    // F is turned by the angle step once per object before it, so it has made one full turn
    // after the last; turning it from the recorded forward each time keeps it from drifting.
    const float step = 360.0f / static_cast<float>(count);
    const engine::Vec3 forward =
        engine::Rotate(engine::AngleAxis(step * static_cast<float>(index), up), gravityForward_);
    return gravityCentre_ +
           engine::Rotate(engine::AngleAxis(slotAngle, up), forward * layerRadius + up * height);
}

engine::Vec3 BossSkill::GravityBallImpulse(int index) const {
    // An index without a drawn impulse gives zero, which leaves the body to fall.
    if (index < 0 || index >= static_cast<int>(launchImpulses_.size())) return engine::Vec3(0.0f);
    return launchImpulses_[static_cast<std::size_t>(index)];
}

void BossSkill::StepGravityBall(float dt) {
    const int count = static_cast<int>(orbit_.size());
    const engine::Vec3 up(0, 1, 0);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* held = orbit_[static_cast<std::size_t>(i)].get();
        // Destroyed or switched-off objects keep their slot but are no longer moved.
        if (!held || !held->activeInHierarchy()) continue;
        engine::Transform& t = held->transform();
        const engine::Vec3 target = GravityBallTarget(i, count);
        engine::Vec3 position = t.position();
        // Covers a share of the remaining way equal to dt: at 0.02 s that is 2 percent. The clamp
        // keeps a frame longer than a second from overshooting the target.
        position += (target - position) * engine::Clamp01(dt);
        // The turn about the centre comes after the pull, at 100 degrees a second, so a 0.02 s
        // frame adds 2 degrees.
        bossRotation = engine::AngleAxis(rotationSpeed * dt, up);
        position = gravityCentre_ + engine::Rotate(bossRotation, position - gravityCentre_);
        t.SetPosition(position);
    }
}

// Gives the collected bodies back to physics, skipping colliders that are gone or have no body.
// Emptying orbit_ at the end leaves StepGravityBall nothing to move.
void BossSkill::ReleaseGravityBall(bool fling) {
    const int count = std::min(numColliders, static_cast<int>(hitColliders.size()));
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = hitColliders[static_cast<std::size_t>(i)].get();
        if (!collider) continue;
        engine::Rigidbody* body = collider->attachedBody();
        if (!body) continue;
        body->SetUseGravity(true);
        // Has to come before the impulse, since a kinematic body would ignore it.
        body->SetKinematic(false);
        // A switched-off object gets its physics settings back but no push.
        if (fling && collider->object().activeInHierarchy())
            body->AddForce(GravityBallImpulse(i), engine::ForceMode::Impulse);
    }
    orbit_.clear();
}

// For the end of the level: StopAllRoutines has ended the routine that would have released the
// objects, and without this they would hang in the air.
void BossSkill::BackGravityToOrigin() {
    isGravityBallActive = false;
    ReleaseGravityBall(/*fling=*/false);
}

engine::Routine BossSkill::SkullMissileRoutine() {
    co_await engine::WaitSeconds{kMissileDelay};
    BossBehavior* behavior = bossBehavior.get();
    engine::SceneObject* mouth = behavior ? behavior->bossMouth.get() : nullptr;
    // Without a mouth point the missile starts from the boss's own position, moved ahead along its
    // forward like the other.
    const engine::Vec3 from = mouth ? mouth->transform().position() : transform().position();
    missile = object().engine().Instantiate(skull_HommingMissle_Template,
                                            from + transform().Forward() * kMissileAhead,
                                            engine::kIdentityRotation);
    if (engine::SceneObject* launched = missile.get()) {
        // Looked up again here in case the helicopter didn't exist yet when this object was
        // created.
        if (!helicopterController) helicopterController = Singleton<HelicopterController>::instance();
        if (HelicopterController* helicopter = helicopterController.get())
            helicopter->TriggerEventTargetChange(&launched->transform());
    }
    co_await engine::NextFrame{};
    canChangeAnimWalk = true;
}

// Collects the colliders once and then kicks them one after another, so the shaking lasts longer
// the more objects are in reach.
engine::Routine BossSkill::EarthquakeRoutine() {
    co_await engine::WaitSeconds{kEarthquakeDelay};
    std::vector<engine::Ref<engine::Collider>> shaken;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(CentrePosition(), kEarthquakeReach, layerMask, kEarthquakeCapacity))
        shaken.emplace_back(collider);
    for (const engine::Ref<engine::Collider>& ref : shaken) {
        // One vector serves as both torque and impulse. Its upward part is at least 30, so objects
        // hop and don't just slide.
        const engine::Vec3 kick(engine::Random::Range(-30, 30), engine::Random::Range(30, 80),
                                engine::Random::Range(-30, 30));
        co_await engine::WaitSeconds{kEarthquakeKickInterval};
        // The object may have been destroyed during the wait, so the reference is read after it.
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        if (engine::Rigidbody* body = collider->attachedBody()) {
            body->AddTorque(kick, engine::ForceMode::Force);
            body->AddForce(kick, engine::ForceMode::Impulse);
        }
    }
    canChangeAnimWalk = true;
}

void BossSkill::Update() {
    // Before the game is ready the boss's health takes no damage: it must not turn, walk or sweep
    // the traps about it until then.
    if (!isGameReady || isGameOver || !bossDataSO) return;
    const float dt = engine::Time::deltaTime();
    // Escape mode takes over the whole frame: neither the turn toward the player nor the two walks
    // below run.
    if (isEscapeMode) {
        StepEscape(dt);
        return;
    }
    if (!isTimeStop) FacePlayer(dt);
    if (isTimeStop) return;  // a frozen boss holds still; its routines carry on
    if (isRunningToPlayer) StepApproach(dt);
    if (isRunningToOriginalPos) StepWalkBack(dt);
}

void BossSkill::FacePlayer(float dt) {
    // Without a player PlayerPosition returns the boss's own position, which would leave no
    // direction to look in.
    if (!playerController && !Singleton<PlayerController>::instance()) return;
    FaceToward(PlayerPosition(), bossDataSO->rotateSpeed * dt);
}

void BossSkill::FaceToward(engine::Vec3 target, float factor) {
    direction = engine::Normalized(target - transform().position());
    targetRotation = engine::LookRotation(direction);
    // Dropping x and z leaves a turn about the vertical axis, so the boss stays upright when the
    // target is higher or lower. The shortened quaternion is brought back to unit length by Nlerp.
    targetRotation.x = 0;
    targetRotation.z = 0;
    // The factor is a share of the turn that is left: a rotateSpeed of 3 at 0.02 s gives 0.06.
    // Clamping stops a long frame from turning past the target.
    transform().SetRotation(engine::Nlerp(transform().rotation(), targetRotation, engine::Clamp01(factor)));
}

void BossSkill::MoveHorizontallyToward(engine::Vec3 target, float step) {
    engine::Vec3 delta = target - transform().position();
    // Height is left out, so the boss keeps its own level even when the target is in the air.
    delta.y = 0;
    direction = engine::Normalized(delta);
    transform().SetPosition(transform().position() + direction * step);
}

void BossSkill::StartGrabApproach() {
    // Taken before the walk begins, so the scheduler doesn't start another skill on the way.
    // WalkBackRoutine or GetHitAction lets go again.
    SetSkillStillActive(true);
    distanceToPlayer = engine::Distance(transform().position(), PlayerPosition());
    if (distanceToPlayer > bossDataSO->minDistanceToPerformAttack) {
        isRunningToPlayer = true;
        ChangeState(BossStateEnum::WalkFordWard);
    } else {
        StartRoutine(GrabRoutine());
    }
}

void BossSkill::StepApproach(float dt) {
    distanceToPlayer_SecondCheck = engine::Distance(transform().position(), PlayerPosition());
    // The approach runs at twice moveSpeed and the walk back at 0.3 of it: a moveSpeed of 10 gives
    // 20 and 3 units a second.
    MoveHorizontallyToward(PlayerPosition(), 2 * bossDataSO->moveSpeed * dt);
    if (distanceToPlayer_SecondCheck <= bossDataSO->minDistanceToPerformAttack) {
        // Cleared before the grab starts, so the next frame can't start a second one.
        isRunningToPlayer = false;
        StartRoutine(GrabRoutine());
    }
}

void BossSkill::StepWalkBack(float dt) {
    distanceToPlayer_SecondCheck = engine::Distance(transform().position(), originalPosition);
    MoveHorizontallyToward(originalPosition, 0.3f * bossDataSO->moveSpeed * dt);
    // A step seldom lands exactly on the starting point, so one unit away counts as arrived.
    if (distanceToPlayer_SecondCheck <= 1) {
        ChangeState(BossStateEnum::Turn);
        isRunningToOriginalPos = false;
    }
}

// Plays the grab in fixed stages: a short pause, the hold in which damage can land, a wait, then
// the walk back. Each stage is awaited, so the next can't begin early.
engine::Routine BossSkill::GrabRoutine() {
    ChangeState(BossStateEnum::Grab);
    Play(grabPlayer_FB);
    // Real time, so slow motion during the grab doesn't lengthen the pause.
    co_await engine::WaitRealSeconds{kGrabPauseRealSeconds};
    co_await GrabHoldRoutine();
    co_await engine::WaitSeconds{kAfterHoldSeconds};
    co_await WalkBackRoutine();
}

engine::Routine BossSkill::GrabHoldRoutine() {
    EventManager::TriggerEvent(Event::onBossGrabPlayer);
    // Opens the damage window. DamagePlayer closes it with its first hit, so one hold hurts its
    // target at most once.
    canDamagePlayer = true;
    elapsedTime = 0;
    // An actionTime of 0 skips the loop, and the hold ends without waiting a frame.
    while (elapsedTime < bossDataSO->actionTime) {
        co_await engine::NextFrame{};
        elapsedTime += engine::Time::deltaTime();
    }
}

engine::Routine BossSkill::WalkBackRoutine() {
    // GetHitAction is registered for this event too: it closes the damage window, ends the slow
    // motion and asks for the GetHit state. The walking state is therefore requested after the
    // event is sent.
    EventManager::TriggerEvent(Event::onStopBossGrabPlayer);
    ChangeState(BossStateEnum::WalkBackWard);
    isRunningToOriginalPos = true;
    // This wait decides when the scheduler is free again; the walk itself ends in StepWalkBack,
    // when the boss reaches its starting point.
    co_await engine::WaitSeconds{kWalkBackSeconds};
    SetSkillStillActive(false);
}

// Runs whenever onStopBossGrabPlayer is sent, whether by WalkBackRoutine or from elsewhere, and
// clears up what the grab left set: the scheduler's hold, the damage window and the slow motion.
void BossSkill::GetHitAction() {
    SetSkillStillActive(false);
    EventManager::TriggerEvent(Event::onBossGetHit);
    canDamagePlayer = false;
    if (TimeController* time = Time()) time->BreakSlowTimeRoutine();
    ChangeState(BossStateEnum::GetHit);
}

void BossSkill::InstantiateThrowObject() {
    SetSkillStillActive(true);
    const int index = engine::Random::Range(0, static_cast<int>(throwObjects.size()));
    Play(instantiateObject_FB);
    // With an empty list the draw gives 0, which is not below the size of 0, so nothing is
    // spawned.
    if (index < 0 || index >= static_cast<int>(throwObjects.size())) return;
    engine::SceneObject* hand = bossHand ? bossHand.get() : &object();
    engine::SceneObject* spawned =
        object().engine().Instantiate(throwObjects[static_cast<std::size_t>(index)],
                                      hand->transform().position(), engine::kIdentityRotation);
    obj = spawned;
    // Emptied first, so a failed spawn doesn't leave the previous object's body behind.
    throwObject_Rb = nullptr;
    if (!spawned) return;
    spawned->transform().SetParent(&hand->transform(), true);
    throwObject_Rb = spawned->GetComponent<engine::Rigidbody>();
    // Kinematic while in the hand, so it follows its parent and doesn't fall.
    if (engine::Rigidbody* body = throwObject_Rb.get()) body->SetKinematic(true);
}

void BossSkill::ObjectThrowToPlayer() {
    if (!throwObject_FB.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(throwObject_FB.size()));
        Play(throwObject_FB[static_cast<std::size_t>(pick)]);
    }
    if (engine::SceneObject* thrown = obj.get()) {
        if (!helicopterController) helicopterController = Singleton<HelicopterController>::instance();
        if (HelicopterController* helicopter = helicopterController.get())
            helicopter->TriggerEventTargetChange(&thrown->transform());
        // Aim from the hand, or from the object itself when no hand is set.
        const engine::Vec3 from =
            bossHand ? bossHand->transform().position() : thrown->transform().position();
        // Let go of the hand first, or the hand's movement would go on carrying the object.
        thrown->transform().SetParent(nullptr, true);
        if (engine::Rigidbody* body = throwObject_Rb.get()) {
            // Without gravity the object flies straight at where the player stood on release; it
            // doesn't follow the player afterwards.
            body->SetUseGravity(false);
            body->SetKinematic(false);
            // Escape mode throws a fifth harder: a throwForce of 50 becomes 60.
            const float force = bossDataSO->throwForce * (isEscapeMode ? 1.2f : 1.0f);
            body->AddForce(engine::Normalized(PlayerPosition() - from) * force, engine::ForceMode::Impulse);
            const engine::Vec3 torque(engine::Random::Range(-360, 360), engine::Random::Range(-360, 360),
                                      engine::Random::Range(-360, 360));
            body->AddTorque(torque, engine::ForceMode::Force);
        }
    }
    // Outside the check for an object, so the scheduler is let go even when the hand was empty.
    SetSkillStillActive(false);
    canChangeAnimWalk = true;
    // A later release without a new spawn must not throw this object again.
    obj = nullptr;
    throwObject_Rb = nullptr;
}

void BossSkill::SlowTime() {
    if (TimeController* time = Time())
        time->SlowTime(bossDataSO->slowTime_ThrowObject_Percentage,
                       bossDataSO->slowTime_ThrowObject_Duration);
}

void BossSkill::BreakSlowTime() {
    if (TimeController* time = Time()) time->BreakSlowTimeRoutine();
}

void BossSkill::SlowTimeGetGrabPlayer() {
    const float percentage = bossDataSO->slowTime_CatchPlayer_Percentage * (isEscapeMode ? 1.5f : 1.0f);
    if (TimeController* time = Time()) time->SlowTime(percentage, bossDataSO->slowTime_CatchPlayer_Duration);
}

// Hurts the hostage in escape mode and the helicopter otherwise, never the shooter directly. The
// window closes even if no target is found, and the success effect plays either way.
void BossSkill::DamagePlayer() {
    if (canDamagePlayer) {
        if (isEscapeMode) {
            if (HostageHealth* hostage = Singleton<HostageHealth>::instance())
                if (ITakeDamage* target = FindHitInterface<ITakeDamage>(hostage->object()))
                    target->TakeDamage(kGrabDamage);
        } else {
            if (!helicopterController) helicopterController = Singleton<HelicopterController>::instance();
            if (HelicopterController* helicopter = helicopterController.get())
                if (ITakeDamage* target = FindHitInterface<ITakeDamage>(helicopter->object()))
                    target->TakeDamage(kGrabDamage);
        }
        canDamagePlayer = false;
    }
    Play(grabPlayerSuccessed_FB);
}

void BossSkill::WalkEffect() {
    Play(walk_FB);
}

void BossSkill::StartBossAction() {
    // A ready event that comes after the outcome must not set the boss moving again.
    if (!isGameOver) isGameReady = true;
}

void BossSkill::StopBossActionWhenPlayerWin() {
    if (isGameOver) return;  // the first outcome decides the level
    Play(die_FB);
    // Routines stop before the objects are released, so a running gravity ball can't go on to
    // fling them.
    StopAllRoutines();
    BackGravityToOrigin();
    isGameOver = true;
    canDamagePlayer = false;  // a late grab-damage clip event deals nothing
}

void BossSkill::StopBossActionWhenBossWin() {
    if (isGameOver) return;  // the first outcome decides the level
    StopAllRoutines();
    BackGravityToOrigin();
    isGameOver = true;
    canDamagePlayer = false;
    // The victory roar is the roar alone: a roar attack now would strike the fallen helicopter and
    // lose the level a second time.
    ChangeState(BossStateEnum::Roar);
}

}  // namespace game
