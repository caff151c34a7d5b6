// CollisionCheckForSlowTime: counts the enemies inside and sets the gameplay time scale every frame.
#include "player/CollisionCheckForSlowTime.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace game {

namespace {
// Slows the game while at least one object with this tag is inside the trigger. The enter and exit
// callbacks keep the count, and Update turns it into a time scale and physics step each frame, so
// a scale set elsewhere lasts only until the next Update.
constexpr const char* kEnemyTag = "Zombie";
}

void CollisionCheckForSlowTime::Fields(engine::FieldVisitor& v) {
    v("canIncreaseSpeed", canIncreaseSpeed);
}

void CollisionCheckForSlowTime::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& enemy = other.object();
    if (enemy.tag() != kEnemyTag) return;
    ++enemyInsideCollider;
    engine::Log::Warning("Enter: " + enemy.name());
    // Works once: the first entrant uses up the flag, even if it has no NavAgent to speed up.
    if (canIncreaseSpeed) {
        if (engine::NavAgent* agent = enemy.GetComponent<engine::NavAgent>()) agent->speed *= kEntrantSpeedUp;
        canIncreaseSpeed = false;
    }
}

void CollisionCheckForSlowTime::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject& enemy = other.object();
    if (enemy.tag() != kEnemyTag) return;
    engine::Log::Warning("Exit: " + enemy.name());
    // Held at 0, so an exit without a counted entry cannot cancel out the next one.
    enemyInsideCollider = std::max(0, enemyInsideCollider - 1);
}

void CollisionCheckForSlowTime::Update() {
    canSlowTime = enemyInsideCollider > 0;
    if (canSlowTime) {
        engine::Time::SetTimeScale(kSlowTimeScale);
        engine::Time::SetFixedDeltaTime(kSlowTimeScale * kSlowFixedStepPerScale);
    } else {
        // Normal speed gets the normal physics step back too, not the slowed one.
        engine::Time::SetTimeScale(1);
        engine::Time::SetFixedDeltaTime(kNormalFixedStep);
    }
}

}  // namespace game
