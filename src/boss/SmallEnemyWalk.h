// SmallEnemyWalk: sends a small enemy's navigation agent toward the boss's fight area and takes the
// enemy out of play when something flings it off the map.
#pragma once

#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class NavAgent;
}

namespace game {

class SmallEnemyWalk : public engine::Component {
public:
    float fightRadius = 10;   // stops this far from the boss, on its own side
    float repathSeconds = 1;  // game seconds between new destinations, as the boss moves
    float fallenBelow = 20;   // this far under its starting height it is off the map
    engine::Ref<engine::NavAgent> agent;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// onGameReady: like the boss, the enemies set out only once the level has started.
    void SetOut() { gameReady_ = true; }

    /// Where the enemy is heading: the point `fightRadius` short of the boss on the line to it.
    engine::Vec3 Goal() const;

private:
    float startHeight_ = 0;
    bool hasStart_ = false;
    float untilRepath_ = 0;
    bool gameReady_ = false;
};

}  // namespace game
