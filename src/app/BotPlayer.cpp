// BotPlayer: picks what to shoot, or the button that leads on, and taps it as a player would.
#include "app/BotPlayer.h"

#include <array>

#include "boss/EnemyGhostController.h"
#include "boss/HeadHealth.h"
#include "platform/app/App.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "world/ExplosiveObjectBehavior.h"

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

}  // namespace

void BotPlayer::Enable() {
    if (enabled_) return;
    enabled_ = true;
    // After the input phase has taken this frame's events: the tap lands in the next frame.
    engine_.OnPhase(engine::FramePhase::Input, [this] { Play(); });
}

std::optional<engine::Vec3> BotPlayer::PickTarget() const {
    const game::PlayerController* player = game::PlayerController::instance();
    std::optional<engine::Vec3> best;
    float bestDistance = 0;
    // The nearest ghost still homing: it is the one that would hit us.
    for (game::EnemyGhostController* ghost : engine_.FindAll<game::EnemyGhostController>()) {
        if (!ghost->object().activeInHierarchy() || ghost->hasChangeTarget || ghost->hasExploded) continue;
        const engine::Vec3 at = ghost->transform().position();
        const float distance = player ? engine::Distance(at, player->transform().position()) : 0.0f;
        if (!best || distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    if (best) return best;
    // Then a throw in flight, nearest first: shot near the boss it costs the boss its 7000.
    for (game::ExplosiveObjectBehavior* thrown : engine_.FindAll<game::ExplosiveObjectBehavior>()) {
        const engine::Rigidbody* body = thrown->rb.get();
        if (thrown->isGravityBall || thrown->hasExplode || !thrown->canGetDamage || !body ||
            body->isKinematic() || !thrown->object().activeInHierarchy())
            continue;
        const engine::Vec3 at = thrown->transform().position();
        const float distance = player ? engine::Distance(at, player->transform().position()) : 0.0f;
        if (!best || distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    if (best) return best;
    for (game::HeadHealth* head : engine_.FindAll<game::HeadHealth>())
        if (head->object().activeInHierarchy()) return head->transform().position();
    return std::nullopt;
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
    if (!player || !player->canShoot || player->levelEnded) return;
    if (engine::Time::time() < nextTap_) return;
    const engine::Camera* camera = engine::Camera::Main();
    const std::optional<engine::Vec3> target = PickTarget();
    if (!camera || !target) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(*target);
    const bool onScreen = screen.z > 0 && screen.x >= 0 && screen.y >= 0 &&
                          screen.x < float(engine::App::ScreenWidth()) &&
                          screen.y < float(engine::App::ScreenHeight());
    if (!onScreen) return;
    engine_.System<engine::InputSystem>().Tap(engine::Vec2(screen.x, screen.y));
    nextTap_ = engine::Time::time() + player->gunFireRate;
    ++taps_;
}

}  // namespace app
