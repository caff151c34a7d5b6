// The booster bombs: the bomber's bombs, the ally aircraft's bombs and the bazooka rockets. Each
// tests the segment it flew every physics step, explodes once, damages the first boss collider in
// its blast and switches itself off a while later.
#pragma once

#include <vector>

#include "boosters/BoosterProjectile.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace game {

/// The flight and blast common to the three bombs; each kind says how it differs.
class BoosterBomb : public BoosterProjectile {
public:
    engine::Ref<engine::EffectSequence> explode_FB;
    float radius = 20;
    engine::Vec3 prePos{0.0f};
    float timer = 0;
    float timer2 = 0;
    float liveTime = 8;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::Ref<engine::Collider>> colliders;
    bool hasBossTakeDamage = false;
    bool startCounterLiveTime = false;

    void OnEnable() override;
    void FixedUpdate() override;

protected:
    struct Rules {
        int rayMask;
        bool explodesOnBuildingAndTrap;
        int blastMask;
        std::size_t blastLimit;
        float switchOffAfter;
    };
    virtual Rules rules() const = 0;
    /// The kind's damage on activation, from its whole figure.
    virtual float ActivationDamage() const { return TotalDamage(); }
    virtual void OnActivated() {}
    virtual void OnExploded() {}
    /// Each collider the blast walks, after the boss test.
    virtual void OnBlastCollider(engine::Collider&) {}
    void FieldsAfterShared(engine::FieldVisitor& v);

private:
    void Explode();
    void SwitchOff();
};

class B52BulletCheckCollision : public BoosterBomb {
public:
    int layerMask2 = 16384;  // kept from the editor; nothing reads it

    void Fields(engine::FieldVisitor& v) override;
    void GetDamageData(float division) override;

protected:
    Rules rules() const override;
};

class AllyBombCollisionCheck : public BoosterBomb {
public:
    engine::Ref<engine::ParticleEmitter> trailParticle;
    int layerMask2 = 16384;

    AllyBombCollisionCheck() { liveTime = 5; }
    void Fields(engine::FieldVisitor& v) override;
    void GetDamageData(float division) override;

protected:
    Rules rules() const override;
    float ActivationDamage() const override { return TotalDamage() / 6; }
    void OnExploded() override;
};

class BazookaBulletCheckCollision : public BoosterBomb {
public:
    bool canAddForce = false;
    engine::Ref<engine::ParticleEmitter> trailEffect;
    /// The rocket's spin effect, on during the flight.
    engine::Ref<engine::Component> rotationScript;
    int layerMaskBoth = 20480;
    int layerMaskBoss = 4096;
    float distanceToTarget = 0;
    float timer_ResetCameraChange = 0;
    bool startCountTime = false;

    void Fields(engine::FieldVisitor& v) override;
    void GetDamageData(float division) override;

protected:
    Rules rules() const override;
    void OnActivated() override;
    void OnExploded() override;
    void OnBlastCollider(engine::Collider& collider) override;
};

}  // namespace game
