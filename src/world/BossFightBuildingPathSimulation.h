// BossFightBuildingPathSimulation: a building piece of the fight arena that flies off sideways when
// the boss touches it, and by itself a few seconds after each switch-on.
#pragma once

#include "world/BuildingPiece.h"

namespace game {

class BossFightBuildingPathSimulation : public BuildingPiece {
public:
    static constexpr int kEffectsAfter = 60;  // smoke and explosion with every 61st piece

    inline static int smokeCounter = 0;
    inline static int explosionCounter = 0;

    float startDestrucDelayTime = 3;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ActiveDestructive() override;
    /// Bomb blasts leave the arena pieces alone.
    void ActiveDestructiveExplosion() override {}
};

}  // namespace game
