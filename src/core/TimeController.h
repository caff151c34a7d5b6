// TimeController: the play scene's one owner of slow motion and of the timed camera switch.
#pragma once

#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace engine {
class CameraBlender;
class EffectSequence;
class Text;
}  // namespace engine

namespace game {

class GameManager;

class TimeController : public Singleton<TimeController> {
public:
    static constexpr float kNormalFixedStep = 0.02f;
    static constexpr float kSwitchEndBlendTime = 0.5f;

    bool isSlowingTime = false;
    engine::Ref<engine::CameraBlender> brainCamera;
    engine::Ref<GameManager> gameMananger;
    // Called when slow motion starts and when it ends after its full duration.
    engine::Signal<TimeController*> onSlowTimeActive, onBreakSlowTime;

    // Level countdown: runs while canCount is set, which nothing in a level does.
    static constexpr float kCountDownWarning = 10;
    float maxTime = 90;
    bool canCount = false;
    bool isTimerRunning = false;
    float timer = 0;
    bool hasPlayCountDown = false;
    engine::Ref<engine::SceneObject> countDown_Object;
    engine::Ref<engine::EffectSequence> countDown_FB;
    engine::Ref<engine::Text> countdown_Txt;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void Update() override;

    /// Slow motion at `slow_Percentage` percent of normal speed for `duration` real seconds;
    /// ignored while slow motion runs.
    void SlowTime(float slow_Percentage, float duration);
    /// Ends slow motion at once; safe when none runs. A running camera switch carries on.
    void BreakSlowTimeRoutine();
    /// Switches `obj` on for `duration` real seconds with the blender's default blend at `blendTime`.
    void SetActiveObject(engine::SceneObject* obj, float duration, float blendTime);
    /// onGameReady: the countdown is not part of the level flow.
    void StartTimeCountDown() {}
    /// One frame of the countdown: from maxTime to 0 in game seconds, warning at 10 s, a loss at 0.
    void CountDown(float deltaTime);

private:
    engine::Routine SlowTimeRoutine(float duration);
    engine::Routine ActiveObjectRoutine(engine::Ref<engine::SceneObject> obj, float duration,
                                        float blendTime);
    void RestoreNormalSpeed();
    engine::CameraBlender* Blender();

    engine::RoutineHandle slowRoutine_;
};

}  // namespace game
