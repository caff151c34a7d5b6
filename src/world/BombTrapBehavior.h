// BombTrapBehavior: a shootable bomb that blows up once: heavy damage to small enemies and the boss
// in range, broken props and path pieces, pushed bodies; and BombTrapEffectCheck, the volume beside
// it that plays its warning when the boss walks in.
#pragma once

#include <vector>

#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class BombTrapBehavior : public engine::Component, public IExplodeable {
public:
    static constexpr float kBlastDamage = 7000;
    static constexpr float kPathPieceReach = 10;
    static constexpr int kPushRange = 50;  // impulse components drawn from -50..49
    static constexpr float kVanishAfter = 2;

    engine::Ref<engine::EffectSequence> visualEffect_FB;
    engine::Ref<engine::EffectSequence> explosiveBomb_FB;
    float radius = 10;
    engine::Ref<engine::Rigidbody> rb;
    bool hasExplode = false;
    float damageToBoss = 0;
    bool isFall = false, hasChecked = false;
    engine::Vec3 offSet{0.0f, 2.0f, 0.0f};
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<engine::Collider>> buildingPathColliders;
    bool hasBossTakeDamage = false;
    int layerMaskEnvironment = 16384;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    /// Explodes on the first call; every call returns the damage the blast dealt to the boss.
    float ActiveExplosion() override;
    /// Plays the warning effect.
    void ActiveEffect();

private:
    void Explode();
    void HideMesh();
    engine::Routine SwitchOffLater();
};

class BombTrapEffectCheck : public engine::Component {
public:
    engine::Ref<engine::SceneObject> mainPart;
    engine::Ref<BombTrapBehavior> bombTrapBehavior;
    bool hasPlayEffect = false;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
