// UIAnimation_Cards: swings a menu element out, shakes it and brings it back, in an endless loop.
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace game {

class UIAnimation_Cards : public engine::Component {
public:
    static constexpr float kLoopPauseSeconds = 2;  // real time between loops

    engine::Ref<engine::SceneObject> uiTransform;
    engine::Vec3 targetPosition{0.0f};
    float animationDuration = 1;
    float shakeDuration = 0.5f;
    float delayBeforeLoop = 2;  // kept for content; the pause is fixed
    engine::AnimationCurve animationCurve;
    engine::Vec3 initialPosition{0.0f};
    engine::Vec3 targetRotationValue{0.0f};

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    /// Kills the moves on its own object; a pending pause still restarts the loop.
    void OnDisable() override;

    /// One loop: out, swing one way, swing back, home, then the pause.
    void PlayLoop();

private:
    using Step = void (UIAnimation_Cards::*)();
    void Move(engine::Vec3 to, Step next);
    void Turn(engine::Vec3 degrees, Step next);
    void Then(const std::shared_ptr<engine::Tween>& tween, Step next);
    void SwingOut();
    void SwingBack();
    void MoveHome();
    void Pause();
};

}  // namespace game
