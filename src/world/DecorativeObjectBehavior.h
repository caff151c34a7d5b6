// DecorativeObjectBehavior: a decorative prop that flies off when the boss hits it or falls when
// nothing is left below it, knocking building pieces it touches on the way.
#pragma once

#include "platform/particles/ParticleEmitter.h"
#include "platform/scene/Ref.h"
#include "world/BuildingDestructionSoundManager.h"
#include "world/ScriptedFlight.h"

namespace game {

class DecorativeObjectBehavior : public ScriptedFlight {
public:
    static constexpr float kGroundProbe = 4;  // how far below the prop still holds it up
    static constexpr int kProbeEveryFrames = 3;
    static constexpr float kMaxFlightTime = 5;

    engine::Ref<engine::ParticleEmitter> explosion_Particle;
    engine::Ref<BuildingDestructionSoundManager> decorativeExpSound;
    bool hasPlayParticle = false;
    bool isFall = false;
    int frameCount = 0;
    engine::Vec3 offSet{0.0f, 2.0f, 0.0f};

    DecorativeObjectBehavior() { lifespan = 2.5f; }

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The decorative sound, and the prop flies.
    void ActiveDestructive();
};

}  // namespace game
