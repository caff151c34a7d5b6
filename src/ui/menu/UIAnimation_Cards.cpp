// UIAnimation_Cards: each step starts from the previous one's completion.
#include "ui/menu/UIAnimation_Cards.h"

#include "platform/math/Math.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace game {

// Moves one scene element to a target, tilts it one way and then the other, moves it home and
// pauses before beginning again. PlayLoop, SwingOut, SwingBack, MoveHome and Pause run in that
// order, each handing the next step to Move, Turn or a delayed call. Start has to record the home
// position before the first step, because MoveHome returns to it. If the element is gone, Move and
// Turn start nothing and the chain ends there.
void UIAnimation_Cards::Fields(engine::FieldVisitor& v) {
    v("uiTransform", uiTransform);
    v("targetPosition", targetPosition);
    v("animationDuration", animationDuration);
    v("shakeDuration", shakeDuration);
    v("delayBeforeLoop", delayBeforeLoop);
    v("animationCurve", animationCurve);
    v("initialPosition", initialPosition);
    v("targetRotationValue", targetRotationValue);
}

void UIAnimation_Cards::Methods(engine::MethodTable& m) {
    // Pause restarts the loop through this name, so the two strings must stay equal.
    m("PlayLoop", &UIAnimation_Cards::PlayLoop);
}

void UIAnimation_Cards::Start() {
    if (engine::SceneObject* element = uiTransform.get())
        initialPosition = element->transform().localPosition();
    PlayLoop();
}

void UIAnimation_Cards::OnDisable() {
    engine::Tweens::Kill(&object());
}

void UIAnimation_Cards::Then(const std::shared_ptr<engine::Tween>& tween, Step next) {
    // The callback keeps a Ref instead of a bare this, so a completion that arrives after the
    // component is gone does nothing.
    engine::Ref<UIAnimation_Cards> self(this);
    tween->OnComplete([self, next] {
        if (UIAnimation_Cards* cards = self.get()) (cards->*next)();
    });
}

void UIAnimation_Cards::Move(engine::Vec3 to, Step next) {
    engine::SceneObject* element = uiTransform.get();
    if (!element) return;
    engine::TweenPtr move = engine::Tweens::LocalMove(*element, to, animationDuration);
    if (animationCurve.empty())
        move->SetEase(engine::Ease::Linear);
    else
        move->SetEase(animationCurve);
    Then(move, next);
}

void UIAnimation_Cards::Turn(engine::Vec3 degrees, Step next) {
    engine::SceneObject* element = uiTransform.get();
    if (!element) return;
    // Each turn takes half of shakeDuration: with 0.5 the two swings last 0.25 s each.
    Then(engine::Tweens::LocalRotate(*element, engine::Euler(degrees), shakeDuration / 2), next);
}

void UIAnimation_Cards::PlayLoop() {
    Move(targetPosition, &UIAnimation_Cards::SwingOut);
}

void UIAnimation_Cards::SwingOut() {
    Turn(-targetRotationValue, &UIAnimation_Cards::SwingBack);
}

void UIAnimation_Cards::SwingBack() {
    Turn(targetRotationValue, &UIAnimation_Cards::MoveHome);
}

void UIAnimation_Cards::MoveHome() {
    Move(initialPosition, &UIAnimation_Cards::Pause);
}

void UIAnimation_Cards::Pause() {
    InvokeRealtime("PlayLoop", kLoopPauseSeconds);
}

}  // namespace game
