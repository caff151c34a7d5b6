// BotPlayer: picks what to shoot, or the button that leads on, and taps it as a player would.
#include "app/BotPlayer.h"

#include <algorithm>
#include <array>

#include "boss/BossBehavior.h"
#include "boss/EnemyGhostController.h"
#include "boss/HeadHealth.h"
#include "platform/app/App.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "player/Guns.h"
#include "player/PlayerController.h"
#include "world/BombTrapBehavior.h"
#include "world/ExplosiveObjectBehavior.h"
#include "world/ExplosiveTrapBehavior.h"
#include "world/GlassProtectorController.h"
#include "world/HandCubeController.h"

namespace app {
namespace {

// The buttons that lead on to the next level, the first one a press reaches pressed: a lost level is
// retried, the after-win panels are passed, the pre-level offers declined. A tutorial highlight lets
// only its shop's button through, so that shop is opened and closed again on the way.
constexpr std::array<const char*, 13> kWayOn = {
    "RetryButton",          "ReturnMenuButton",     "TapToContinue",
    "SkinNoThanksButton",   "NoThanksTryGunButton", "NoThanksTryBoosterButton",
    "CloseGunShopButton",   "CloseSkinShopButton",  "CloseBoosterShopButton",
    "TapToPlayButton",      "OpenGunShopButton",    "OpenSkinShopButton",
    "OpenBoosterShopButton"};
// Slow enough for each panel's entrance to settle, as a player's would.
constexpr double kPressInterval = 0.5;
// Shots at one level object before the bot takes it for out of a bullet's reach.
constexpr int kShotsPerLevelObject = 4;

bool Exposed(const engine::Ref<engine::BoxCollider>& collider) {
    const engine::BoxCollider* box = collider.get();
    return box && box->enabled() && box->object().activeInHierarchy();
}

}  // namespace

void BotPlayer::Enable() {
    if (enabled_) return;
    enabled_ = true;
    // After the input phase has taken this frame's events: the tap lands in the next frame.
    engine_.OnPhase(engine::FramePhase::Input, [this] { Play(); });
}

std::optional<BotPlayer::Target> BotPlayer::PickThreat() const {
    const game::PlayerController* player = game::PlayerController::instance();
    const engine::Vec3 us = player ? player->transform().position() : engine::Vec3(0.0f);
    // A throw in flight loses the level when it arrives: the one arriving first comes first. Shot on
    // its way it costs the boss its 7000 as well.
    std::optional<Target> best;
    float bestArrival = 0;
    for (game::ExplosiveObjectBehavior* thrown : engine_.FindAll<game::ExplosiveObjectBehavior>()) {
        const engine::Rigidbody* body = thrown->rb.get();
        if (thrown->isGravityBall || thrown->hasExplode || !thrown->canGetDamage || !body ||
            body->isKinematic() || !thrown->object().activeInHierarchy())
            continue;
        const engine::Vec3 at = thrown->transform().position();
        const engine::Vec3 velocity = body->velocity();
        const float closing = engine::Dot(velocity, engine::Normalized(us - at));
        if (closing <= 1.0f) continue;  // lying about or flying away: no threat
        const float arrival = engine::Distance(at, us) / closing;
        if (!best || arrival < bestArrival) {
            best = Target{at, velocity, true};
            bestArrival = arrival;
        }
    }
    if (best) return best;
    // Then the nearest ghost still homing: it is the one that would hit us.
    float bestDistance = 0;
    for (game::EnemyGhostController* ghost : engine_.FindAll<game::EnemyGhostController>()) {
        if (!ghost->object().activeInHierarchy() || ghost->hasChangeTarget || ghost->hasExploded) continue;
        const engine::Vec3 at = ghost->transform().position();
        const float distance = engine::Distance(at, us);
        if (!best || distance < bestDistance) {
            best = Target{at, engine::Vec3(0.0f), false};
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<std::pair<BotPlayer::Target, engine::Component*>> BotPlayer::PickLevelObjects() const {
    std::vector<std::pair<Target, engine::Component*>> out;
    const game::BossBehavior* boss = game::BossBehavior::instance();
    if (!boss) return out;
    const engine::Vec3 bossAt = boss->transform().position();
    auto consider = [&](engine::Component& object, float reach) {
        for (const auto& [ref, shots] : shotsAt_)
            if (ref.get() == &object && shots >= kShotsPerLevelObject) return;
        const engine::Vec3 at = object.transform().position();
        // Blasts are measured on the ground: the boss's feet stand at its position.
        const engine::Vec3 flat(at.x - bossAt.x, 0.0f, at.z - bossAt.z);
        if (reach > 0 && engine::Magnitude(flat) > reach) return;
        out.emplace_back(Target{at, engine::Vec3(0.0f), false}, &object);
    };
    // A reach of 0: the charge, the cubes and the glass hurt the boss (or free a shot) wherever it stands.
    for (game::BombTrapBehavior* trap : engine_.FindAll<game::BombTrapBehavior>())
        if (!trap->hasExplode && trap->object().activeInHierarchy()) consider(*trap, trap->radius);
    for (game::ExplosiveTrapBehavior* trap : engine_.FindAll<game::ExplosiveTrapBehavior>())
        if (Exposed(trap->boxCollider)) consider(*trap, 0);
    for (game::HandCubeController* cube : engine_.FindAll<game::HandCubeController>())
        if (Exposed(cube->boxCollider)) consider(*cube, 0);
    for (game::GlassProtectorController* glass : engine_.FindAll<game::GlassProtectorController>())
        if (Exposed(glass->boxCollider)) consider(*glass, 0);
    for (game::ExplosiveObjectBehavior* barrel : engine_.FindAll<game::ExplosiveObjectBehavior>()) {
        const engine::Rigidbody* body = barrel->rb.get();
        const bool lyingStill = !body || body->isKinematic() || engine::Magnitude(body->velocity()) < 1.0f;
        if (!barrel->isGravityBall && !barrel->hasExplode && barrel->canGetDamage && lyingStill &&
            barrel->object().activeInHierarchy())
            consider(*barrel, static_cast<float>(barrel->radius));
    }
    return out;
}

std::optional<BotPlayer::Target> BotPlayer::PickHead() const {
    for (game::HeadHealth* head : engine_.FindAll<game::HeadHealth>())
        if (head->object().activeInHierarchy())
            return Target{head->transform().position(), engine::Vec3(0.0f), false};
    return std::nullopt;
}

std::optional<engine::Vec2> BotPlayer::AimAt(const Target& target) const {
    const game::PlayerController* player = game::PlayerController::instance();
    const engine::Camera* camera = engine::Camera::Main();
    if (!player || !camera) return std::nullopt;
    // The shot leaves the gun's muzzle along (the point the tap's ray strikes - the shooter's fire
    // point), so a tap over the target itself misses by the camera's parallax.
    engine::Vec3 muzzle =
        player->firePoint ? player->firePoint->transform().position() : player->transform().position();
    const engine::Vec3 aimFrom = muzzle;
    float bulletSpeed = 0;
    for (game::FiringGun* gun : engine_.FindAll<game::FiringGun>())
        if (gun->object().activeInHierarchy() && gun->gunSO) {
            bulletSpeed = gun->gunSO->bulletSpeed;
            if (gun->firePoint) muzzle = gun->firePoint->transform().position();
            break;
        }
    // Lead a moving target by the bullet's flight time.
    engine::Vec3 meet = target.position;
    if (bulletSpeed > 0)
        for (int i = 0; i < 3; ++i)
            meet = target.position + target.velocity * (engine::Distance(meet, muzzle) / bulletSpeed);

    engine::UiSystem& ui = engine_.System<engine::UiSystem>();
    const float width = float(engine::App::ScreenWidth());
    const float height = float(engine::App::ScreenHeight());
    const float reach = game::PlayerController::kAimRayLength;
    std::optional<engine::Vec2> best;
    float bestMiss = 0;
    // Taps over points on the line from the fire point through the meeting point, near and far: the
    // one whose struck point sends the bullet closest past the meeting point wins.
    const engine::Vec3 along = engine::Normalized(meet - aimFrom);
    const float meetDistance = engine::Distance(meet, aimFrom);
    for (const float distance : {meetDistance, meetDistance * 1.5f, meetDistance * 2.5f, meetDistance * 4.0f,
                                 meetDistance * 8.0f, reach * 0.5f, reach}) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(aimFrom + along * distance);
        if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= width || screen.y >= height)
            continue;
        const engine::Vec2 tap(screen.x, screen.y);
        if (ui.IsPointerOverUI(tap)) continue;  // a press there works a button, not the gun
        const engine::Ray ray = camera->ScreenPointToRay(tap);
        engine::RaycastHit hit;
        const engine::Vec3 struck =
            engine::Physics::RayCast(ray, reach, hit) ? hit.point : ray.origin + ray.direction * reach;
        const engine::Vec3 direction = engine::Normalized(struck - aimFrom);
        const engine::Vec3 toMeet = meet - muzzle;
        if (engine::Dot(direction, toMeet) <= 0) continue;
        const float miss = engine::Magnitude(toMeet - direction * engine::Dot(direction, toMeet));
        if (!best || miss < bestMiss) {
            best = tap;
            bestMiss = miss;
        }
    }
    return best;
}

void BotPlayer::PressOn() {
    const double now = engine_.time().realtime;
    if (now < nextPress_) return;
    nextPress_ = now + kPressInterval;
    engine::UiSystem& ui = engine_.System<engine::UiSystem>();
    for (const char* name : kWayOn)
        for (engine::Scene* scene : {&engine_.activeScene(), &engine_.keptScene()})
            for (engine::SceneObject* o : scene->objects()) {
                if (o->IsDestroyed() || !o->activeInHierarchy() || o->name() != name) continue;
                engine::Button* button = o->GetComponent<engine::Button>();
                if (!button || !button->interactable) continue;
                const std::optional<engine::Vec2> centre = ui.ScreenCentreOf(*o);
                // Only a press that reaches this button: never whatever panel lies over it.
                const std::optional<engine::UiHit> hit = centre ? ui.HitTest(*centre) : std::nullopt;
                if (!hit || hit->button != button) continue;
                ui.TapAt(*centre);
                return;
            }
}

void BotPlayer::Play() {
    const game::PlayerController* player = game::PlayerController::instance();
    if (!player || player->levelEnded) PressOn();
    if (!player) shotsAt_.clear();  // between levels
    if (!player || !player->canShoot || player->levelEnded) return;
    // At a throw a player taps as fast as they can: each frame's tap carries that frame's aim, and
    // the shot leaves with the latest one the moment the gun is ready. Otherwise one tap per shot.
    const std::optional<Target> threat = PickThreat();
    if (threat && threat->threat) {
        if (const std::optional<engine::Vec2> tap = AimAt(*threat)) Tap(*tap, *player);
        return;
    }
    if (engine::Time::time() < nextTap_) return;
    // Held in a grab, only the head frees the helicopter before the grab's damage lands.
    for (game::HeadHealth* head : engine_.FindAll<game::HeadHealth>())
        if (head->canTargetBossHead && head->object().activeInHierarchy()) {
            if (const std::optional<engine::Vec2> tap =
                    AimAt(Target{head->transform().position(), engine::Vec3(0.0f), false}))
                Tap(*tap, *player);
            return;
        }
    if (threat) {
        if (const std::optional<engine::Vec2> tap = AimAt(*threat)) Tap(*tap, *player);
        return;
    }
    // A trap or barrel in view that would hurt the boss is worth more than a shot at its head.
    for (const auto& [target, object] : PickLevelObjects()) {
        const std::optional<engine::Vec2> tap = AimAt(target);
        if (!tap) continue;
        auto spent = std::find_if(shotsAt_.begin(), shotsAt_.end(), [object = object](const auto& entry) {
            return entry.first.get() == object;
        });
        if (spent == shotsAt_.end())
            spent = shotsAt_.insert(shotsAt_.end(), {engine::Ref<engine::Component>(object), 0});
        ++spent->second;
        Tap(*tap, *player);
        return;
    }
    if (const std::optional<Target> head = PickHead())
        if (const std::optional<engine::Vec2> tap = AimAt(*head)) Tap(*tap, *player);
}

void BotPlayer::Tap(engine::Vec2 at, const game::PlayerController& player) {
    engine_.System<engine::InputSystem>().Tap(at);
    nextTap_ = engine::Time::time() + player.gunFireRate;
    ++taps_;
}

}  // namespace app
