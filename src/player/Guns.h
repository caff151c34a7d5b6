// The guns' firing patterns: single bullets, bursts with spread, the two hand guns and the jittered
// six-bullet gun, all launched from the pools toward the shooter's aim.
#pragma once

#include <array>

#include "core/ObjectPoolingManager.h"
#include "platform/routine/Routine.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "player/GunBaseFunction.h"
#include "player/GunPropertyAsset.h"
#include "player/PlayerController.h"

namespace engine {
class EffectSequence;
class ParticleEmitter;
}  // namespace engine

namespace game {

/// What every firing gun shares: its tuning, muzzle, effects, the shooter it serves and its own gate.
class FiringGun : public GunBaseFunction {
public:
    engine::TemplateRef _bulletTemplate;
    engine::Ref<engine::EffectSequence> shoot_FB;
    engine::AssetRef<GunPropertyAsset> gunSO;
    engine::Ref<engine::SceneObject> firePoint;
    engine::Ref<engine::ParticleEmitter> bulletShellEffect;
    engine::Ref<engine::ParticleEmitter> muzzleFlashEffect1;
    engine::Ref<engine::ParticleEmitter> muzzleFlashEffect2;
    engine::Ref<ObjectPoolingManager> pool;
    engine::Ref<PlayerController> playerController;
    bool hasRegistered = false;
    bool canShoot = false;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    /// Takes the shooter, hands it the fire rate, subscribes once, takes the pool, opens the gate.
    void OnEnable() override;

    /// Takes a bullet from the pool and sends it from `from` along `direction` at `speed`; `effects`
    /// play first when the pool gives one. Null (and nothing played) when it gives none.
    engine::SceneObject* LaunchBullet(const engine::TemplateRef& bulletTemplate, engine::Vec3 from,
                                      engine::Vec3 direction, float speed,
                                      std::initializer_list<engine::ParticleEmitter*> effects,
                                      bool playShootFB, bool playShell);
    /// A direction spread by up to `spread` on its world x and y, normalised.
    engine::Vec3 RandomizeBulletDirection(engine::Vec3 initialDirection);
    /// Plays `effects`, places `bullet` at `from` looking along `direction`, switches it on and gives
    /// it its velocity; then the shell ejection.
    void SendBullet(engine::SceneObject& bullet, engine::Vec3 from, engine::Vec3 direction, float speed,
                    std::initializer_list<engine::ParticleEmitter*> effects, bool playShootFB,
                    bool playShell);
    engine::Vec3 calculatedDirection{0.0f};

protected:
    /// Whether a shot may start: the object is live in the scene and the gate is open.
    bool Ready() const;
    void PlayerState(const char* state);
    void PlayerShootFB();
    engine::Vec3 Muzzle() const;
};

/// One bullet per shot, no gate of its own.
class Gun1 : public FiringGun {
public:
    engine::Ref<engine::SceneObject> bullet;
    void Shoot(engine::Vec3 direction) override;
};

/// One straight bullet, then two spread ones together.
class Gun2 : public FiringGun {
public:
    std::array<engine::Ref<engine::SceneObject>, 3> bullets;
    void Shoot(engine::Vec3 direction) override;

private:
    engine::Routine Burst(engine::Vec3 direction);
};

/// A burst of bullets a fixed time apart: the first straight, the rest spread.
class BurstGun : public FiringGun {
public:
    std::array<engine::Ref<engine::SceneObject>, 4> bullets;
    void Shoot(engine::Vec3 direction) override;

protected:
    BurstGun(int count, bool shootFbPerBullet) : count_(count), shootFbPerBullet_(shootFbPerBullet) {}

private:
    engine::Routine Burst(engine::Vec3 direction);
    int count_;
    bool shootFbPerBullet_;
};

class Gun3 : public BurstGun {
public:
    Gun3() : BurstGun(3, true) {}
};

/// As Gun3, with the shot sequence played once per burst.
class Gun4 : public BurstGun {
public:
    Gun4() : BurstGun(3, false) {}
};

class Gun5 : public BurstGun {
public:
    Gun5() : BurstGun(4, true) {}
};

/// One bullet, then the whole fire rate as its own cool-down.
class Gun6 : public FiringGun {
public:
    engine::Ref<engine::SceneObject> bullet;
    void Shoot(engine::Vec3 direction) override;

private:
    engine::Routine Fire(engine::Vec3 direction);
};

/// Two hand guns firing one after the other from the same muzzle, the left one slower.
class Gun7_HandGun : public FiringGun {
public:
    engine::TemplateRef rightHand_Bullet1, leftHand_Bullet2;
    engine::Ref<engine::SceneObject> rightHandBullet, leftHandBullet;
    engine::Ref<engine::SceneObject> RightHand, LeftHand;
    engine::Ref<engine::SceneObject> firePoint2;
    engine::Ref<engine::ParticleEmitter> muzzleFlashEffect_Right, muzzleFlashEffect_Left;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Methods(engine::MethodTable& m) override;
    void Shoot(engine::Vec3 direction) override;
    /// 1: both hands back to full size over 0.3 s; 0: both shrink away over 0.2 s.
    void AnimateBothHand(int index);

private:
    engine::Routine Fire(engine::Vec3 direction);
};

/// Six bullets along one line, all but the first from jittered muzzle points.
class Gun8 : public FiringGun {
public:
    static constexpr float kJitterRadius = 0.1f;
    std::array<engine::Ref<engine::SceneObject>, 6> bullets;
    engine::Ref<engine::ParticleEmitter> muzzleFlash_Default;
    engine::Vec3 randomPos{0.0f};
    engine::Vec3 circleRandomPos{0.0f};

    void Fields(engine::FieldVisitor& v) override;
    void Shoot(engine::Vec3 direction) override;
    void CalculatePositionInsideCircle();

private:
    engine::Routine Fire(engine::Vec3 direction);
};

/// A four-bullet burst from the player-bullet pool; it never subscribes and nothing fires it.
class Gun9 : public FiringGun {
public:
    std::array<engine::Ref<engine::SceneObject>, 4> bullets;
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;
    void Shoot(engine::Vec3 direction) override;

private:
    engine::Routine Burst(engine::Vec3 direction);
};

}  // namespace game
