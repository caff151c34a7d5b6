// The strike boosters' sequences.
#include "boosters/StrikeBoosters.h"

#include "boosters/BoosterLaunch.h"
#include "core/HitInterfaces.h"
#include "platform/random/Random.h"

namespace game {

namespace {

// Turns an activation into launched projectiles: each OnEnable calls FetchScene first, then works
// out positions and directions around the player and boss and launches through the pool. The
// bomber and the nuclear bomb finish inside OnEnable, while bazooka, laser and volley spread their
// shots over a Sequence routine. Both kinds deactivate their own object as the last step, so the
// next activation starts a new strike. Random offsets are whole numbers, with the second bound
// left out: RandomInt(-5, 5) gives -5 to 4.
float RandomInt(int from, int to) {
    return float(engine::Random::Range(from, to));
}

}  // namespace

// Callers must return at once on false. After true they may use bossBehavior directly, as the
// bomber does, but the pool is not part of the check and can still be null.
bool StrikeBooster::FetchScene() {
    pool = ObjectPoolingManager::instance();
    bossBehavior = BossBehavior::instance();
    playerController = PlayerController::instance();
    if (bossBehavior && playerController) return true;
    object().SetActive(false);  // nothing to strike at in a scene without a boss or a player
    return false;
}

void StrikeBooster::ChangePlayerState(const char* state) {
    if (PlayerController* player = playerController.get()) player->ChangeState(state);
}

// Falls back to the world origin when the player is gone, so a routine that outlives the player
// still gets a position.
engine::Vec3 StrikeBooster::PlayerPosition() const {
    const PlayerController* player = playerController.get();
    return player ? player->transform().position() : engine::Vec3(0.0f);
}

// Bomber strike.

void BoosterB52::Fields(engine::FieldVisitor& v) {
    v("b52Template", b52Template);
    v("B52_Quantity", B52_Quantity);
    v("B52Launcher_FB", B52Launcher_FB);
}

void BoosterB52::OnEnable() {
    if (!FetchScene()) return;
    // Worked out once for the whole strike, so every bomb is launched with the same division.
    damageDivision = DamageDivisionFor(B52_Quantity);
    playerPos = PlayerPosition();
    bossPos = bossBehavior->GetCenterPosition();
    ChangePlayerState("B52Fire");
    PlayIfSet(B52Launcher_FB);
    for (int i = 0; i < B52_Quantity; ++i) {
        // Range(-20, -30) draws from -29 up to -20.
        const engine::Vec3 from =
            playerPos + engine::Vec3(RandomInt(-30, 30), RandomInt(-20, 20), RandomInt(-20, -30));
        // Scatters only sideways and in depth; the aim keeps the height of the boss centre.
        randomTargetPos = bossPos + engine::Vec3(RandomInt(-5, 5), 0, RandomInt(-5, 5));
        const engine::Vec3 flight = randomTargetPos - from;
        bulletRotation = FlightRotation(engine::Normalized(flight));
        LaunchBoosterProjectile(pool.get(), b52Template,
                                {from, bulletRotation, 30.0f, flight, RandomInt(60, 120), damageDivision});
    }
    // All bombs are launched in this one call, so no routine still needs the object.
    object().SetActive(false);
}

// Bazooka.

void BoosterBazooka::Fields(engine::FieldVisitor& v) {
    v("bazookaGun", bazookaGun);
    v("bazookaTemplate", bazookaTemplate);
    v("Bazooka_Quantity", Bazooka_Quantity);
    v("BazookaLauncher_FB", BazookaLauncher_FB);
    v("firePoint", firePoint);
}

void BoosterBazooka::OnEnable() {
    if (!FetchScene()) return;
    StartRoutine(Sequence());
}

// Tries this booster's own point, then the player's, then the player's position. Sequence asks
// again for every shot, so the shots follow a moving player.
engine::Vec3 BoosterBazooka::FirePosition() const {
    if (const engine::SceneObject* point = firePoint.get()) return point->transform().position();
    const PlayerController* player = playerController.get();
    if (player && player->firePoint) return player->firePoint->transform().position();
    return PlayerPosition();
}

void BoosterBazooka::HoldBazooka() {
    engine::SceneObject* gun = bazookaGun.get();
    if (!gun) return;
    // The model's own pose places it beside the shooter, out past the cabin where the view from
    // behind the helicopter sees it; riding on the shooter it turns and flies with the helicopter.
    PlayerController* player = playerController.get();
    // After the first use the gun already hangs on the player, and the check skips attaching it
    // again. Passing false keeps its local pose instead of its world pose.
    if (player && gun->transform().parent() != &player->transform())
        gun->transform().SetParent(&player->transform(), false);
    gun->SetActive(true);
}

engine::Routine BoosterBazooka::Sequence() {
    damageDivision = DamageDivisionFor(Bazooka_Quantity);
    // Normal fire is held until the end of the sequence. Any new early exit must set canShoot back
    // to true first, or the player stays unable to shoot.
    if (PlayerController* player = playerController.get()) player->canShoot = false;
    ChangePlayerState("BazookaEquip");
    HoldBazooka();
    co_await engine::WaitSeconds{0.5f};
    for (int i = 0; i < Bazooka_Quantity; ++i) {
        const engine::Vec3 from = FirePosition();
        // Looked up again for each shot, because the boss can move or disappear during the waits.
        const BossBehavior* boss = bossBehavior.get();
        targetDirection = (boss ? boss->GetCenterPosition() : from) - from;
        ChangePlayerState("BazookaFire");
        PlayIfSet(BazookaLauncher_FB);
        bulletRotation = FlightRotation(engine::Normalized(targetDirection));
        LaunchBoosterProjectile(
            pool.get(), bazookaTemplate,
            {from, bulletRotation, {}, targetDirection, RandomInt(70, 110), damageDivision});
        // Also runs after the last shot, so the gun stays in hand for another half second: three
        // shots take 0.5 + 3 * 0.5 = 2 seconds in all.
        co_await engine::WaitSeconds{0.5f};
    }
    if (PlayerController* player = playerController.get()) player->canShoot = true;
    if (engine::SceneObject* gun = bazookaGun.get()) gun->SetActive(false);
    object().SetActive(false);
}

// Laser beam.

void BoosterLazerBeam::Fields(engine::FieldVisitor& v) {
    v("lazerTemplate", lazerTemplate);
    v("LazerBeam_Quantity", LazerBeam_Quantity);
    v("LazerBeamLauncher_FB", LazerBeamLauncher_FB);
    v("warningObject", warningObject);
    v("LazerHitEffect_Normal", LazerHitEffect_Normal);
    v("LazerHitEffect_Enhanced", LazerHitEffect_Enhanced);
}

void BoosterLazerBeam::OnEnable() {
    if (!FetchScene()) return;
    StartRoutine(Sequence());
}

// Needs bossPos, which Sequence sets before its first beam. Each beam gets its own aim point, -10
// to 9 units from the boss on x and z.
engine::SceneObject* BoosterLazerBeam::PlaceBeam(engine::Vec3 position) {
    PooledObject* pooled = pool ? pool->Get(lazerTemplate) : nullptr;
    if (!pooled) return nullptr;
    randomTargetPos = bossPos + engine::Vec3(RandomInt(-10, 10), 0, RandomInt(-10, 10));
    bulletRotation = FlightRotation(engine::Normalized(randomTargetPos - position));
    // Placed before it is activated, so the beam never starts from the spot where its last use
    // left it.
    pooled->transform().SetPositionAndRotation(position, bulletRotation);
    pooled->SetActive();
    return &pooled->object();
}

engine::Routine BoosterLazerBeam::Sequence() {
    damageDivision = DamageDivisionFor(LazerBeam_Quantity);
    // The boss object itself, at its feet, not its centre.
    bossPos = bossBehavior->transform().position();
    ChangePlayerState("B52Fire");
    engine::Engine& world = object().engine();
    // The warning appears a full second before the first beam. An unset template gives null here,
    // and the strike goes on without it.
    local_WarningObj =
        warningObject ? world.Instantiate(warningObject, bossPos, engine::Quat(1, 0, 0, 0)) : nullptr;
    PlayIfSet(LazerBeamLauncher_FB);
    // More than one beam marks the enhanced kind, the same split that decides below between a
    // single beam and a series.
    const engine::TemplateRef& light =
        LazerBeam_Quantity > 1 ? LazerHitEffect_Enhanced : LazerHitEffect_Normal;
    lightEffect =
        light ? world.Instantiate(light, bossPos + engine::Vec3(5, 5, 0), engine::Euler(-90, 0, 0)) : nullptr;
    // Real time, so the pauses of this strike do not stretch when game time is slowed.
    co_await engine::WaitRealSeconds{1.0f};
    if (LazerBeam_Quantity < 2) {
        PlaceBeam(bossPos);  // one beam keeps the whole figure
        object().SetActive(false);
        co_return;
    }
    for (int i = 0; i < LazerBeam_Quantity; ++i) {
        // The share is set only after PlaceBeam has activated the beam, because
        // LazerBeamCollisionCheck reloads the whole figure in OnEnable and would overwrite an
        // earlier value. A null beam is skipped, but its pause still passes.
        if (engine::SceneObject* beam =
                PlaceBeam(bossPos + engine::Vec3(RandomInt(-15, 15), 0, RandomInt(-15, 15))))
            if (auto* share = beam->GetComponent<IGetDamgeData>()) share->GetDamageData(damageDivision);
        co_await engine::WaitRealSeconds{0.3f};
    }
    object().SetActive(false);
}

// Bullet volley.

void BoosterBulletHell::Fields(engine::FieldVisitor& v) {
    v("bulletQuantity", bulletQuantity);
    v("bulletTemplate", bulletTemplate);
    v("Launcher_FB", Launcher_FB);
}

void BoosterBulletHell::OnEnable() {
    if (!FetchScene()) return;
    // Sequence changes both waitTime and interval, so they are reset here for an object that is
    // switched on again.
    waitTime = 0.2f;
    interval = 0;
    ChangePlayerState("B52Fire");
    PlayIfSet(Launcher_FB);
    damageDivision = DamageDivisionFor(bulletQuantity);
    StartRoutine(Sequence());
}

engine::Routine BoosterBulletHell::Sequence() {
    co_await engine::WaitSeconds{0.7f};
    for (int i = 0; i < bulletQuantity; ++i) {
        // Aims wide of the boss and 20 to 59 units above its centre, so the missiles fan out
        // before their homing phase turns them in.
        offSetPos_calculated = engine::Vec3(RandomInt(-80, 80), RandomInt(20, 60), -15);
        const engine::Vec3 from = PlayerPosition();
        const BossBehavior* boss = bossBehavior.get();
        const engine::Vec3 target = (boss ? boss->GetCenterPosition() : from) + offSetPos_calculated;
        LaunchBoosterProjectile(pool.get(), bulletTemplate,
                                {from, {}, {}, target - from, RandomInt(70, 120), damageDivision});
        ++interval;
        // interval already counts the shot just fired. With 10 bullets the limit is 5: shots 1 to
        // 4 wait 0.2 s and shots 5 to 10 wait 0.1 s, so the volley lasts 0.7 + 0.8 + 0.6 = 2.1 s.
        if (interval < bulletQuantity / 2) {
            co_await engine::WaitSeconds{waitTime};
        } else {
            waitTime = 0.1f;
            co_await engine::WaitSeconds{0.1f};
        }
    }
    sniperPos.clear();
    object().SetActive(false);
}

// Nuclear bomb.

void BoosterNuclearBomb::Fields(engine::FieldVisitor& v) {
    v("bombTemplate", bombTemplate);
    v("Launcher_FB", Launcher_FB);
}

void BoosterNuclearBomb::OnEnable() {
    if (!FetchScene()) return;
    ChangePlayerState("B52Fire");
    PlayIfSet(Launcher_FB);
    const engine::Vec3 centre = bossBehavior->GetCenterPosition();
    // Starts 100 units above the boss centre with a random sideways offset. An offset of (30, 100,
    // -40) gives the direction (-30, -100, 40), which leads straight back to the centre.
    const engine::Vec3 from = centre + engine::Vec3(RandomInt(-50, 50), 100, RandomInt(-50, 50));
    targetDirection = centre - from;
    bulletRotation = FlightRotation(engine::Normalized(targetDirection));
    // A single bomb has nobody to share with, hence the fixed division of 1.
    LaunchBoosterProjectile(pool.get(), bombTemplate,
                            {from, bulletRotation, {}, targetDirection, RandomInt(70, 100), 1.0f});
    object().SetActive(false);
}

}  // namespace game
