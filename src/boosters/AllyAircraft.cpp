// The ally aircraft booster and each aircraft's bombing run.
#include "boosters/AllyAircraft.h"

#include "boosters/BoosterLaunch.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace game {

// Calls aircraft in around the boss and runs each one's bombing. The booster does its work in
// OnEnable: it spawns up to three templates at offsets from the boss's centre, then switches
// itself off. AllyPlaneBombController runs a frame-by-frame routine that sends pooled bombs to
// random points above the boss, then shrinks its root object away. The two components share no
// state, and each looks up the boss for itself.
void BoosterAllyHelicopterBomb::Fields(engine::FieldVisitor& v) {
    v("first_Ally_Template", first_Ally_Template);
    v("second_Ally_Template", second_Ally_Template);
    v("third_Ally_Template", third_Ally_Template);
    v("first_OffSet", first_OffSet);
    v("second_OffSet", second_OffSet);
    v("third_OffSet", third_OffSet);
    v("Launcher_FB", Launcher_FB);
}

// The player's state change and the launch effect happen even without a boss; only the aircraft
// need one.
void BoosterAllyHelicopterBomb::OnEnable() {
    playerController = PlayerController::instance();
    bossBehavior = BossBehavior::instance();
    if (PlayerController* player = playerController.get()) player->ChangeState("B52Fire");
    if (engine::EffectSequence* fb = Launcher_FB.get()) fb->Play();
    if (BossBehavior* boss = bossBehavior.get()) {
        const engine::Vec3 centre = boss->GetCenterPosition();
        const engine::Quat facing = transform().rotation();
        engine::Engine& world = object().engine();
        const std::pair<const engine::TemplateRef*, engine::Vec3> planes[] = {
            {&first_Ally_Template, first_OffSet},
            {&second_Ally_Template, second_OffSet},
            {&third_Ally_Template, third_OffSet}};
        // An unset template is skipped. The offset is added along world axes, since facing turns
        // only the aircraft.
        for (const auto& [templ, offset] : planes)
            if (*templ) world.Instantiate(*templ, centre + offset, facing);
    }
    // Being inactive again lets the next activation trigger OnEnable and a new call.
    object().SetActive(false);
}

void AllyPlaneBombController::Fields(engine::FieldVisitor& v) {
    v("bombObject", bombObject);
    v("firePoint", firePoint);
    v("Root_Object", Root_Object);
    v("delayTime", delayTime);
}

void AllyPlaneBombController::OnEnable() {
    pool = ObjectPoolingManager::instance();
    bossBehavior = BossBehavior::instance();
    elapsedTime = 0;
    nextBombTime = 0.5f;
    damageDivision = 12;
    StartRoutine(Bombing());
}

engine::Routine AllyPlaneBombController::Bombing() {
    for (;;) {
        co_await engine::NextFrame{};
        // Tested before time is added, so the frame that reaches 6 seconds can still drop a bomb.
        // With a delay of 0.5, bombs fall due at 0.5, 1.0 and so on up to 6.0, twelve in all.
        if (elapsedTime >= kBombingSeconds) {
            if (engine::SceneObject* root = Root_Object.get()) {
                engine::Ref<engine::SceneObject> shrunk(root);
                engine::Tweens::Scale(*root, 0.0f, 1.0f)->OnComplete([shrunk] {
                    if (engine::SceneObject* r = shrunk.get()) r->SetActive(false);
                });
            }
            co_return;
        }
        elapsedTime += engine::Time::deltaTime();
        // At most one bomb a frame, however long the frame was.
        if (elapsedTime >= delayTime && elapsedTime >= nextBombTime) {
            DropBomb();
            // Advances from the due time, not the actual one, so lateness does not add up: a bomb
            // dropped at 0.52 is still followed by one due at 1.0.
            nextBombTime += delayTime;
        }
    }
}

void AllyPlaneBombController::DropBomb() {
    const BossBehavior* boss = bossBehavior.get();
    const engine::Vec3 from = firePoint ? firePoint->transform().position() : transform().position();
    // Without a boss, the random point is taken around the bomb's own starting position.
    const engine::Vec3 aim = boss ? boss->transform().position() : from;
    randomPos = aim + engine::Vec3(float(engine::Random::Range(-5, 5)), float(engine::Random::Range(20, 60)),
                                   float(engine::Random::Range(-5, 5)));
    targetDirection = randomPos - from;
    bulletRotation = FlightRotation(engine::Normalized(targetDirection), {0.0f, 0.0f, -90.0f});
    LaunchBoosterProjectile(
        pool.get(), bombObject,
        {from, bulletRotation, {}, targetDirection, float(engine::Random::Range(70, 130)), damageDivision});
}

}  // namespace game
