// ExplodeableObjectSimulation: a building piece that bursts away sideways when the boss touches it,
// with explosion sounds.
#pragma once

#include "world/BuildingPiece.h"

namespace game {

class ExplodeableObjectSimulation : public BuildingPiece {
public:
    static constexpr int kSmokeAfter = 5;       // every 6th piece
    static constexpr int kExplosionAfter = 20;  // every 21st piece

    inline static int smokeCounter = 0;
    inline static int explosionCounter = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ActiveDestructive() override;
    /// Bomb blasts leave these pieces alone.
    void ActiveDestructiveExplosion() override {}
};

}  // namespace game
