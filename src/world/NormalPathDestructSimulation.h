// NormalPathDestructSimulation: a building piece on the boss's path: the boss or a trap sets it off,
// a bomb blast throws it harder, and the end of the level freezes it where it is.
#pragma once

#include "world/BuildingPiece.h"

namespace game {

class NormalPathDestructSimulation : public BuildingPiece {
public:
    static constexpr int kSmokeEvery = 4;
    static constexpr int kExplosionEvery = 5;
    static constexpr int kNormalSoundAt = 10;
    static constexpr int kHeavySoundAt = 26;

    // Class-wide and kept for the whole process: each level's counting goes on where the last left off.
    inline static int smokeCounter = 0;
    inline static int explosionCounter = 0;
    inline static int soundBuildingCounter = 0;

    bool stopDetect = false;
    int randomScale = 1;

    NormalPathDestructSimulation() { lifespan = 2.5f; }

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ActiveDestructive() override;
    void ActiveDestructiveExplosion() override;
    /// onPlayerWin / onPlayerLose: the piece stays where it is for good.
    void StopFalling();
};

}  // namespace game
