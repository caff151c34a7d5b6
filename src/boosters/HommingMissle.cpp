// HommingMissle: straight phase, homing turn and the single boss hit.
#include "boosters/HommingMissle.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace game {

// Flies in two phases inside one routine, Flight, which OnEnable starts and OnTriggerEnter stops
// at the first boss contact. The hit switches off the collider and trail, deals the damage once
// and leaves SwitchOffLater to deactivate the object. OnEnable undoes what the previous flight
// changed, so the same object can be launched again.
void HommingMissle::Fields(engine::FieldVisitor& v) {
    BoosterProjectile::Fields(v);
    v("missileSpeed", missileSpeed);
    v("missileTurnSpeed", missileTurnSpeed);
    v("hitBoss_Effect", hitBoss_Effect);
    v("body", body);
    v("boxCollider", boxCollider);
    v("trailBack", trailBack);
    v("goStraightTime", goStraightTime);
}

void HommingMissle::OnEnable() {
    damage = TotalDamage() / 5;
    hasBossTakeDamage = false;
    bossBehavior = BossBehavior::instance();
    if (!boxCollider) boxCollider = object().GetComponent<engine::BoxCollider>();
    if (!body) body = object().GetComponent<engine::Rigidbody>();
    elapsedTime = 0;
    originalSpeed = missileSpeed;
    if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(true);
    // Flight scales the object up, so a reused missile has to start again from 1.
    transform().SetLocalScale(engine::Vec3(1.0f));
    flight_ = StartRoutine(Flight());
}

// Must follow OnEnable, which overwrites damage. A division above 1 cuts the current value, so
// repeated calls compound.
void HommingMissle::GetDamageData(float division) {
    if (division > 1)
        damage /= division;
    else
        damage = TotalDamage();
}

engine::Quat HommingMissle::TurnToward(engine::Quat current, engine::Quat target, float maxDegrees) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from pushing acos out of its domain.
    const float d = std::min(1.0f, std::abs(glm::dot(current, target)));
    // Below about 0.16 degrees the target is taken as reached, which also keeps the division below
    // away from zero.
    if (d > 0.999999f) return target;
    const float remaining = glm::degrees(2.0f * std::acos(d));
    // With 90 degrees left and a limit of 2 (120 per second over 1/60 s), the fraction is 2/90,
    // about 0.022.
    return engine::Slerp(current, target, std::min(1.0f, maxDegrees / remaining));
}

engine::Routine HommingMissle::Flight() {
    while (elapsedTime < goStraightTime) {
        elapsedTime += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // From here the position is set by hand each frame, so the launch velocity must go or physics
    // would move the missile as well.
    if (engine::Rigidbody* rigid = body.get()) {
        rigid->SetVelocity(engine::Vec3(0.0f));
        rigid->SetAngularVelocity(engine::Vec3(0.0f));
    }
    if (engine::ParticleEmitter* trail = trailBack.get()) trail->Play();
    engine::Tweens::Scale(object(), 2.0f, 0.3f);
    // Has no exit of its own: OnTriggerEnter stops it through flight_. Without a boss the missile
    // keeps its heading.
    for (;;) {
        const float dt = engine::Time::deltaTime();
        if (BossBehavior* boss = bossBehavior.get()) {
            const engine::Vec3 toward =
                engine::Normalized(boss->GetCenterPosition() - transform().position());
            const engine::Quat target = engine::LookRotation(toward);
            transform().SetRotation(TurnToward(transform().rotation(), target, missileTurnSpeed * dt));
        }
        transform().SetPosition(transform().position() + transform().Forward() * missileSpeed * dt);
        co_await engine::NextFrame{};
    }
}

void HommingMissle::OnTriggerEnter(engine::Collider& other) {
    if (hasBossTakeDamage) return;
    ITakeDamage* boss = BossReceiver(other.object());
    if (!boss) return;
    StopRoutine(flight_);
    if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(false);
    if (engine::ParticleEmitter* trail = trailBack.get()) trail->Stop();
    PlayIfSet(hitBoss_Effect);
    boss->TakeDamageAndReturnValue(damage);
    hasBossTakeDamage = true;
    StartRoutine(SwitchOffLater());
}

engine::Routine HommingMissle::SwitchOffLater() {
    co_await engine::WaitSeconds{1.0f};
    object().SetActive(false);
}

}  // namespace game
