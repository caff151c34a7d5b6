// EnemyGhostController: rise, homing, shot-back turn and explosion.
#include "boss/EnemyGhostController.h"

#include "boss/BossBehavior.h"
#include "core/EventManager.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "player/HelicopterController.h"
#include "player/PlayerController.h"

namespace game {

namespace {
using Event = EventManager::EventName;
// Flies a ghost that first rises past the boss, then homes on the player until it hits, runs out
// of time or is stopped by an event. Active turns it round: it spins, backs off and comes back at
// the boss, larger and faster. FlightRoutine keeps running throughout, so the other methods steer
// it by changing target, missileSpeed and missileTurnSpeed. hasChangeTarget decides whom a
// collision can hurt, and hasExploded lets the ending happen just once.
constexpr float kRiseScale = 0.7f;
constexpr float kReturnScale = 1.5f;
constexpr float kBackOffDistance = 12;
constexpr float kReturnSpeedFactor = 4.5f;
constexpr float kReturnTurnSpeed = 500;
}  // namespace

void EnemyGhostController::Fields(engine::FieldVisitor& v) {
    v("missileSpeed", missileSpeed);
    v("missileTurnSpeed", missileTurnSpeed);
    v("playerHit_Effect", playerHit_Effect);
    v("hitBoss_Effect", hitBoss_Effect);
    v("skinMeshRenderer", skinMeshRenderer);
    v("goStraightTime", goStraightTime);
}

void EnemyGhostController::Methods(engine::MethodTable& m) {
    m("Active", &EnemyGhostController::Active);
    m("StopMove", &EnemyGhostController::StopMove);
}

void EnemyGhostController::OnEnable() {
    // Kept because Active sets missileSpeed to 0 and BackOff later works out the return speed from
    // this value.
    originalSpeed = missileSpeed;
    engine::Tweens::Scale(object(), kRiseScale, 1.0f)->SetEase(engine::Ease::InOutBack);
    helicopterController = HelicopterController::instance();
    boxCollider = object().GetComponent<engine::BoxCollider>();
    // Without a shooter on board the helicopter itself is what the ghost hunts.
    if (PlayerController* shooter = PlayerController::instance())
        player = &shooter->object();
    else if (HelicopterController* helicopter = helicopterController.get())
        player = &helicopter->object();
    bossBehavior = BossBehavior::instance();
    if (engine::MeshRenderer* renderer = skinMeshRenderer.get()) renderer->SetEnabled(true);
    if (engine::BoxCollider* collider = boxCollider.get()) collider->SetEnabled(true);
    target = player;
    EventManager::RegisterEvent(Event::BossImmobilized, this, &EnemyGhostController::StopMove);
    EventManager::RegisterEvent(Event::onPlayerWin, this, &EnemyGhostController::StopMove);
    EventManager::RegisterEvent(Event::onPlayerLose, this, &EnemyGhostController::StopMove);
    StartRoutine(FlightRoutine());
}

// Turns first and then moves along the new forward, so the path curves. A turn speed of 500 with a
// dt of 0.02 limits one step's turn to 10. Without an aim the ghost keeps its heading and flies
// straight on.
void EnemyGhostController::TurnAndMove(engine::Vec3 aimPoint, bool hasAim, float dt) {
    engine::Transform& self = transform();
    if (hasAim) {
        direction = aimPoint - self.position();
        lookRotation = engine::LookRotation(direction);
        self.SetRotation(engine::RotateTowards(self.rotation(), lookRotation, missileTurnSpeed * dt));
    }
    self.SetPosition(self.position() + self.Forward() * missileSpeed * dt);
}

engine::Routine EnemyGhostController::FlightRoutine() {
    while (true) {
        const float dt = engine::Time::deltaTime();
        if (elapsedTime < goStraightTime) {
            BossBehavior* boss = bossBehavior.get();
            engine::Vec3 aim{0.0f};
            // The height above the boss's centre is drawn again every frame, so the aim point
            // jitters during the rise.
            if (boss)
                aim = boss->GetCenterPosition() +
                      engine::Vec3(0.0f, float(engine::Random::Range(30, 60)), 0.0f);
            TurnAndMove(aim, boss != nullptr, dt);
            co_await engine::NextFrame{};
            elapsedTime += engine::Time::deltaTime();
            continue;
        }
        // The homing clock starts after the rise and is not restarted by Active, so a ghost that
        // has been turned round has only the remaining time to reach the boss.
        timer += dt;
        const bool timeUp = timer >= kHomingSeconds;
        engine::SceneObject* aim = target.get();
        TurnAndMove(aim ? aim->transform().position() : engine::Vec3(0.0f), aim != nullptr, dt);
        if (timeUp) {
            Explode();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void EnemyGhostController::Active() {
    if (hasChangeTarget || hasExploded) return;
    hasChangeTarget = true;
    if (engine::EffectSequence* effect = playerHit_Effect.get()) effect->Play();
    // Holds the ghost in place without stopping FlightRoutine, whose clock goes on. The back-off
    // follows after one second, when the spin is over.
    missileSpeed = 0;
    engine::Tweens::Spin(object(), engine::Vec3(0.0f, 1080.0f, 0.0f), 1.0f);
    engine::Tweens::Sequence(this)->AppendInterval(1.0f)->AppendCallback([this] { BackOff(); });
}

// Takes half a second to move 12 units directly away from the boss while turning to face it. Only
// when that move completes does the boss become the target; an original speed of 10 then becomes
// 45.
void EnemyGhostController::BackOff() {
    if (hasExploded) return;
    BossBehavior* boss = bossBehavior.get();
    if (!boss) return;
    engine::Transform& self = transform();
    const engine::Vec3 away = engine::Normalized(self.position() - boss->transform().position());
    engine::Tweens::Rotate(object(), engine::LookRotation(-away), 0.5f);
    engine::Tweens::Move(object(), self.position() + away * kBackOffDistance, 0.5f)->OnComplete([this] {
        if (hasExploded) return;
        engine::Tweens::Scale(object(), kReturnScale, 1.0f);
        if (BossBehavior* bossNow = bossBehavior.get()) target = &bossNow->GetCenterTransform()->object();
        missileSpeed = originalSpeed * kReturnSpeedFactor;
        missileTurnSpeed = kReturnTurnSpeed;
    });
}

void EnemyGhostController::OnTriggerEnter(engine::Collider& other) {
    if (hasExploded) return;
    engine::SceneObject& struck = other.object();
    if (hasChangeTarget) {
        // Once turned round, the ghost passes through everything but boss parts that can take
        // damage, the helicopter included.
        if (struck.tag() != "Boss") return;
        ITakeDamage* part = struck.GetComponent<ITakeDamage>();
        if (!part) return;
        // Comes before the damage: if the hit raises an event that calls StopMove, hasExploded is
        // already set and no second switch-off routine starts.
        BreakUp();
        part->TakeDamageAndReturnValue(kHitBossDamage);
        StartRoutine(SwitchOffRoutine());
        return;
    }
    if (struck.tag() != "PlayerHelicopter") return;
    // The loss this hit raises may already have exploded the ghost; it explodes only once.
    if (ITakeDamage* helicopter = struck.GetComponent<ITakeDamage>())
        helicopter->TakeDamage(kHitPlayerDamage);
    Explode();
}

// Handles the boss being immobilized as well as a win or a loss. If several of these arrive, the
// first one explodes the ghost and the others do nothing.
void EnemyGhostController::StopMove() {
    Explode();
}

void EnemyGhostController::Explode() {
    if (hasExploded) return;
    BreakUp();
    StartRoutine(SwitchOffRoutine());
}

// Stops all the ghost's routines, so SwitchOffRoutine must be started after this call or it would
// be stopped too. Tweens are killed under both owners, because the spin, scale and move belong to
// the object while Active's delayed callback belongs to this component. hitBoss_Effect plays for
// every kind of ending, not just a hit on the boss.
void EnemyGhostController::BreakUp() {
    hasExploded = true;
    StopAllRoutines();
    engine::Tweens::Kill(&object());
    engine::Tweens::Kill(this);
    if (engine::BoxCollider* collider = boxCollider.get()) collider->SetEnabled(false);
    if (engine::MeshRenderer* renderer = skinMeshRenderer.get()) renderer->SetEnabled(false);
    if (engine::EffectSequence* effect = hitBoss_Effect.get()) effect->Play();
}

engine::Routine EnemyGhostController::SwitchOffRoutine() {
    if (HelicopterController* helicopter = helicopterController.get()) helicopter->TriggerEventCameraReset();
    // The mesh and collider are already off; this second gives the effect time to play before the
    // object is deactivated.
    co_await engine::WaitSeconds{1};
    object().SetActive(false);
}

}  // namespace game
