// The guns' firing patterns and the contract every firing gun keeps with the shooter.
#include "player/Guns.h"

#include "core/PurposePools.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Math.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

// Turns one fire signal from the shooter into a timed pattern of bullets. OnEnable connects the
// gun to PlayerController's onGunFire, which calls the derived Shoot; that checks whether the gun
// may fire and, in all but Gun1, starts a routine that spaces the bullets out. Bullets leave
// through SendBullet, which LaunchBullet calls once the pool has supplied a copy. The gated guns
// share one rule: Shoot clears canShoot before the routine starts, and the routine sets it again
// after its last wait, so a second signal cannot overlap a burst.
void FiringGun::Fields(engine::FieldVisitor& v) {
    v("_bulletTemplate", _bulletTemplate);
    v("shoot_FB", shoot_FB);
    v("gunSO", gunSO);
    v("firePoint", firePoint);
    v("bulletShellEffect", bulletShellEffect);
    v("muzzleFlashEffect1", muzzleFlashEffect1);
    v("muzzleFlashEffect2", muzzleFlashEffect2);
}

// Gun7_HandGun and Gun9 replace this check because they do not launch from _bulletTemplate.
void FiringGun::Validate(const engine::ContentCheck& check) const {
    if (!gunSO) check.Fail("gunSO", "a gun needs its GunPropertyAsset");
    if (!firePoint) check.Fail("firePoint", "a gun needs its muzzle");
    if (!_bulletTemplate) check.Fail("_bulletTemplate", "a gun needs a bullet template");
}

// Runs on each enabling, so the shooter's fire rate follows the gun enabled last, and a gate left
// closed by an earlier burst opens again. Without a shooter, hasRegistered stays false and the
// next enabling tries to connect again.
void FiringGun::OnEnable() {
    playerController = PlayerController::instance();
    if (PlayerController* shooter = playerController.get()) {
        if (gunSO) shooter->gunFireRate = gunSO->fireRate;
        if (!hasRegistered) {
            // Shoot is virtual, so connecting the base method still reaches each gun's own
            // version. The flag below prevents a second connection, which would fire two shots per
            // signal.
            shooter->onGunFire.Connect(static_cast<GunBaseFunction*>(this), &GunBaseFunction::Shoot);
            hasRegistered = true;
        }
    }
    pool = ObjectPoolingManager::instance();
    canShoot = true;
}

// The connection is not dropped here when a gun is disabled, so inactive guns must turn the signal
// away themselves. A true result also means gunSO is set, which the routines rely on when they
// dereference it.
bool FiringGun::Ready() const {
    return canShoot && object().activeInHierarchy() && gunSO;
}

void FiringGun::PlayerState(const char* state) {
    if (PlayerController* shooter = playerController.get()) shooter->ChangeState(state);
}

void FiringGun::PlayerShootFB() {
    if (PlayerController* shooter = playerController.get()) shooter->PlayShootFB();
}

// Read afresh for each bullet, so a burst follows a moving gun even though its aim was fixed when
// the shot began. Without a firePoint the gun's own position serves.
engine::Vec3 FiringGun::Muzzle() const {
    return firePoint ? firePoint->transform().position() : transform().position();
}

void FiringGun::SendBullet(engine::SceneObject& bullet, engine::Vec3 from, engine::Vec3 direction,
                           float speed, std::initializer_list<engine::ParticleEmitter*> effects,
                           bool playShootFB, bool playShell) {
    if (playShootFB && shoot_FB) shoot_FB->Play();
    for (engine::ParticleEmitter* effect : effects)
        if (effect) effect->Play();
    // Unit length makes `speed` alone decide the velocity, however long the aim vector is.
    const engine::Vec3 along = engine::Normalized(direction);
    // Placed before it switches on, so its first swept test starts at the muzzle.
    bullet.transform().SetPositionAndRotation(from, engine::LookRotation(along));
    bullet.SetActive(true);
    // A bullet without a Rigidbody is still placed and switched on, but gets no velocity here.
    if (auto* body = bullet.GetComponent<engine::Rigidbody>()) body->SetVelocity(along * speed);
    if (playShell && bulletShellEffect) bulletShellEffect->Play();
}

// The copy is requested before any effect plays, so a failed request leaves no muzzle flash
// without a bullet. Callers store the result as it comes, null included.
engine::SceneObject* FiringGun::LaunchBullet(const engine::TemplateRef& bulletTemplate, engine::Vec3 from,
                                             engine::Vec3 direction, float speed,
                                             std::initializer_list<engine::ParticleEmitter*> effects,
                                             bool playShootFB, bool playShell) {
    ObjectPoolingManager* manager = pool.get();
    PooledObject* copy = manager ? manager->Get(bulletTemplate) : nullptr;
    if (!copy) return nullptr;
    SendBullet(copy->object(), from, direction, speed, effects, playShootFB, playShell);
    return &copy->object();
}

// The offsets are added before normalising, so the input should have unit length for `spread` to
// mean the same at every aim. With spread 0.1, (0, 0, 1) can become (0.1, -0.1, 1), which
// normalises to about (0.099, -0.099, 0.990). Without gunSO the spread is 0 and the direction is
// only normalised.
engine::Vec3 FiringGun::RandomizeBulletDirection(engine::Vec3 initialDirection) {
    const float spread = gunSO ? gunSO->spread : 0.0f;
    const float r1 = engine::Random::Range(-spread, spread);
    const float r2 = engine::Random::Range(-spread, spread);
    calculatedDirection =
        engine::Normalized({initialDirection.x + r1, initialDirection.y + r2, initialDirection.z});
    return calculatedDirection;
}

// Gun1 ---------------------------------------------------------------------------------------------

void Gun1::Shoot(engine::Vec3 direction) {
    // canShoot is not consulted, so the pace is that of the incoming signals.
    if (!object().activeInHierarchy() || !gunSO) return;
    PlayerShootFB();
    PlayerState("SingleShoot");
    // Played here even if the pool gives no bullet; LaunchBullet therefore gets false for
    // playShootFB, or the sequence would start twice.
    if (shoot_FB) shoot_FB->Play();
    bullet = LaunchBullet(_bulletTemplate, Muzzle(), direction, gunSO->bulletSpeed,
                          {muzzleFlashEffect1.get(), muzzleFlashEffect2.get()}, false, true);
}

// Gun2 ---------------------------------------------------------------------------------------------

void Gun2::Shoot(engine::Vec3 direction) {
    if (!Ready()) return;
    // Closed before the routine starts, so no further signal can slip in between.
    canShoot = false;
    StartRoutine(Burst(engine::Normalized(direction)));
}

// With timeBetweenShots 0.1 and fireRate 0.5, the straight bullet leaves at 0 s, the spread pair
// at 0.1 s, and the gate opens at 0.6 s.
engine::Routine Gun2::Burst(engine::Vec3 direction) {
    const GunPropertyAsset& so = *gunSO;
    PlayerState("ShotGunFire");
    PlayerShootFB();
    bullets[0] = LaunchBullet(_bulletTemplate, Muzzle(), direction, so.bulletSpeed,
                              {muzzleFlashEffect1.get()}, true, true);
    co_await engine::WaitSeconds{so.timeBetweenShots};
    PlayerState("ShotGunFire");
    PlayerShootFB();
    // There is no wait inside this loop, so both bullets leave in the same step, each with its own
    // random direction.
    for (int i = 1; i < 3; ++i)
        bullets[static_cast<std::size_t>(i)] =
            LaunchBullet(_bulletTemplate, Muzzle(), RandomizeBulletDirection(direction), so.bulletSpeed,
                         {muzzleFlashEffect1.get()}, true, true);
    co_await engine::WaitSeconds{so.fireRate};
    canShoot = true;
}

// Gun3, Gun4, Gun5 ---------------------------------------------------------------------------------

void BurstGun::Shoot(engine::Vec3 direction) {
    if (!Ready()) return;
    canShoot = false;
    // The player's state and feedback are triggered once for the whole burst, not for each bullet.
    PlayerState("ShotGunFire");
    PlayerShootFB();
    StartRoutine(Burst(engine::Normalized(direction)));
}

// count_ must not exceed the four slots of `bullets`; the subclasses here pass 3 or 4.
engine::Routine BurstGun::Burst(engine::Vec3 direction) {
    const GunPropertyAsset& so = *gunSO;
    if (!shootFbPerBullet_ && shoot_FB) shoot_FB->Play();
    for (int i = 0; i < count_; ++i) {
        // Each later bullet spreads from the original aim, not from the previous bullet's
        // direction, so deviations do not add up.
        const engine::Vec3 along = i == 0 ? direction : RandomizeBulletDirection(direction);
        bullets[static_cast<std::size_t>(i)] =
            LaunchBullet(_bulletTemplate, Muzzle(), along, so.bulletSpeed, {muzzleFlashEffect1.get()},
                         shootFbPerBullet_, true);
        // The last bullet is followed by the cool-down instead of the short gap. Three bullets
        // with gaps of 0.1 and a fireRate of 0.5 wait 0.1 + 0.1 + 0.5, so the gate opens after 0.7
        // s.
        co_await engine::WaitSeconds{i + 1 < count_ ? so.timeBetweenShots : so.fireRate};
    }
    canShoot = true;
}

// Gun6 ---------------------------------------------------------------------------------------------

void Gun6::Shoot(engine::Vec3 direction) {
    if (!Ready()) return;
    canShoot = false;
    // The aim is passed on as it came; SendBullet normalises it.
    StartRoutine(Fire(direction));
}

engine::Routine Gun6::Fire(engine::Vec3 direction) {
    const GunPropertyAsset& so = *gunSO;
    PlayerState("ShotGunFire");
    PlayerShootFB();
    if (shoot_FB) shoot_FB->Play();
    bullet = LaunchBullet(_bulletTemplate, Muzzle(), direction, so.bulletSpeed,
                          {muzzleFlashEffect1.get(), muzzleFlashEffect2.get()}, false, true);
    co_await engine::WaitSeconds{so.fireRate};
    canShoot = true;
}

// Gun7_HandGun -------------------------------------------------------------------------------------

void Gun7_HandGun::Fields(engine::FieldVisitor& v) {
    // The base list is not called, so _bulletTemplate and the two numbered muzzle flashes are not
    // among this gun's fields. A field added to FiringGun must be added here too if this gun needs
    // it.
    v("rightHand_Bullet1", rightHand_Bullet1);
    v("leftHand_Bullet2", leftHand_Bullet2);
    v("RightHand", RightHand);
    v("LeftHand", LeftHand);
    v("shoot_FB", shoot_FB);
    v("gunSO", gunSO);
    v("firePoint", firePoint);
    v("firePoint2", firePoint2);
    v("bulletShellEffect", bulletShellEffect);
    v("muzzleFlashEffect_Right", muzzleFlashEffect_Right);
    v("muzzleFlashEffect_Left", muzzleFlashEffect_Left);
}

void Gun7_HandGun::Validate(const engine::ContentCheck& check) const {
    if (!gunSO) check.Fail("gunSO", "a gun needs its GunPropertyAsset");
    if (!firePoint) check.Fail("firePoint", "a gun needs its muzzle");
    if (!rightHand_Bullet1) check.Fail("rightHand_Bullet1", "the right hand needs a bullet template");
    if (!leftHand_Bullet2) check.Fail("leftHand_Bullet2", "the left hand needs a bullet template");
}

void Gun7_HandGun::Methods(engine::MethodTable& m) {
    m("AnimateBothHand", &Gun7_HandGun::AnimateBothHand);
}

void Gun7_HandGun::Shoot(engine::Vec3 direction) {
    if (!Ready()) return;
    canShoot = false;
    StartRoutine(Fire(engine::Normalized(direction)));
}

// Each hand shrinks to nothing over 0.2 s as it fires, and both stay that way until the cool-down
// ends.
engine::Routine Gun7_HandGun::Fire(engine::Vec3 direction) {
    const GunPropertyAsset& so = *gunSO;
    PlayerShootFB();
    PlayerState("HandGunFire");
    if (RightHand) engine::Tweens::Scale(*RightHand, 0.0f, 0.2f);
    rightHandBullet = LaunchBullet(rightHand_Bullet1, Muzzle(), direction, so.bulletSpeed,
                                   {muzzleFlashEffect_Right.get()}, true, true);
    co_await engine::WaitSeconds{so.timeBetweenShots};
    PlayerShootFB();
    PlayerState("HandGunFire");
    if (LeftHand) engine::Tweens::Scale(*LeftHand, 0.0f, 0.2f);
    // The left bullet flies at 60% of the tuned speed: a bulletSpeed of 50 gives 30.
    leftHandBullet = LaunchBullet(leftHand_Bullet2, Muzzle(), direction, 0.6f * so.bulletSpeed,
                                  {muzzleFlashEffect_Left.get()}, true, true);
    co_await engine::WaitSeconds{so.fireRate};
    // The hands need 0.3 s to grow back, but the gate opens at once, so a new shot may begin while
    // they are still growing.
    AnimateBothHand(1);
    canShoot = true;
}

void Gun7_HandGun::AnimateBothHand(int index) {
    // Any other index leaves both hands as they are.
    if (index != 0 && index != 1) return;
    const float scale = index == 1 ? 1.0f : 0.0f;
    const float duration = index == 1 ? 0.3f : 0.2f;
    for (engine::SceneObject* hand : {RightHand.get(), LeftHand.get()})
        if (hand) engine::Tweens::Scale(*hand, scale, duration);
}

// Gun8 ---------------------------------------------------------------------------------------------

void Gun8::Fields(engine::FieldVisitor& v) {
    FiringGun::Fields(v);
    v("muzzleFlash_Default", muzzleFlash_Default);
}

void Gun8::Shoot(engine::Vec3 direction) {
    if (!Ready()) return;
    canShoot = false;
    PlayerState("ShotGunFire");
    PlayerShootFB();
    StartRoutine(Fire(engine::Normalized(direction)));
}

void Gun8::CalculatePositionInsideCircle() {
    // The offset comes from a sphere, so it can also move the start forward or back along the aim,
    // by at most kJitterRadius.
    circleRandomPos = engine::Random::InsideUnitSphere() * kJitterRadius;
    randomPos = Muzzle() + circleRandomPos;
}

// Only the starting point varies; all six bullets keep the same direction and so fly parallel.
engine::Routine Gun8::Fire(engine::Vec3 direction) {
    const GunPropertyAsset& so = *gunSO;
    for (int i = 0; i < 6; ++i) {
        engine::Vec3 from = Muzzle();
        if (i > 0) {
            CalculatePositionInsideCircle();
            from = randomPos;
        }
        bullets[static_cast<std::size_t>(i)] = LaunchBullet(_bulletTemplate, from, direction, so.bulletSpeed,
                                                            {muzzleFlash_Default.get()}, true, false);
        // Five gaps and one cool-down: with 0.05 and 0.5 the gate opens after 0.75 s.
        co_await engine::WaitSeconds{i < 5 ? so.timeBetweenShots : so.fireRate};
    }
    canShoot = true;
}

// Gun9 ---------------------------------------------------------------------------------------------

void Gun9::Validate(const engine::ContentCheck& check) const {
    if (!gunSO) check.Fail("gunSO", "a gun needs its GunPropertyAsset");
    if (!firePoint) check.Fail("firePoint", "a gun needs its muzzle");
}

// Replaces the base version entirely, so this gun takes no shooter, no ObjectPoolingManager and no
// signal connection.
void Gun9::OnEnable() {
    canShoot = true;
}

void Gun9::Shoot(engine::Vec3 direction) {
    if (!object().activeInHierarchy() || !gunSO) return;
    StartRoutine(Burst(engine::Normalized(direction)));
}

engine::Routine Gun9::Burst(engine::Vec3 direction) {
    const GunPropertyAsset& so = *gunSO;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 along = i == 0 ? direction : RandomizeBulletDirection(direction);
        PlayerBulletPooling* bulletPool = PlayerBulletPooling::instance();
        engine::SceneObject* copy = bulletPool ? bulletPool->GetPooledObjects() : nullptr;
        if (copy) SendBullet(*copy, Muzzle(), along, so.bulletSpeed, {muzzleFlashEffect1.get()}, true, true);
        bullets[static_cast<std::size_t>(i)] = copy;
        // No wait follows the fourth bullet, since this routine has no gate to reopen.
        if (i < 3) co_await engine::WaitSeconds{so.timeBetweenShots};
    }
}

}  // namespace game
