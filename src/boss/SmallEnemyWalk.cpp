// SmallEnemyWalk: the walk to the fight and the fall off the map.
#include "boss/SmallEnemyWalk.h"

#include "boss/BossSkill.h"
#include "core/EventManager.h"
#include "platform/math/Math.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace game {

void SmallEnemyWalk::Fields(engine::FieldVisitor& v) {
    v("fightRadius", fightRadius, engine::AtLeast(0));
    v("repathSeconds", repathSeconds, engine::Above(0));
    v("fallenBelow", fallenBelow, engine::Above(0));
}

void SmallEnemyWalk::OnEnable() {
    if (!agent) agent = GetComponent<engine::NavAgent>();
    if (!hasStart_) {
        startHeight_ = transform().position().y;
        hasStart_ = true;
    }
    untilRepath_ = 0;
    EventManager::RegisterEvent(PlaySceneEvent::onGameReady, this, &SmallEnemyWalk::SetOut);
}

void SmallEnemyWalk::OnDisable() {
    EventManager::UnRegisterEvent(PlaySceneEvent::onGameReady, this, &SmallEnemyWalk::SetOut);
}

engine::Vec3 SmallEnemyWalk::Goal() const {
    const engine::Vec3 at = transform().position();
    const BossSkill* boss = Singleton<BossSkill>::instance();
    if (!boss) return at;
    const engine::Vec3 centre = boss->transform().position();
    engine::Vec3 away(at.x - centre.x, 0.0f, at.z - centre.z);
    const float length = engine::Magnitude(away);
    if (length <= fightRadius) return at;
    return centre + away * (fightRadius / length);
}

void SmallEnemyWalk::Update() {
    if (transform().position().y < startHeight_ - fallenBelow) {
        // Nothing brings it back from under the map: a blast flung it through or over the edge.
        object().SetActive(false);
        return;
    }
    engine::NavAgent* navAgent = agent.get();
    // A dead enemy's agent is off; it walks again only once it is enabled again.
    if (!gameReady_ || !navAgent || !navAgent->isActiveAndEnabled()) return;
    untilRepath_ -= engine::Time::deltaTime();
    if (untilRepath_ > 0) return;
    untilRepath_ = repathSeconds;
    navAgent->SetDestination(Goal());
}

}  // namespace game
