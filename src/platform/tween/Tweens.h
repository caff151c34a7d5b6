// Tweens: the ways to start a tween on a transform or a number, and to kill tweens by target.
#pragma once

#include <functional>

#include "platform/math/Types.h"
#include "platform/tween/Tween.h"

namespace engine {

class SceneObject;

class Tweens {
public:
    /// Local scale to a value.
    static TweenPtr Scale(SceneObject& object, Vec3 to, float duration);
    static TweenPtr Scale(SceneObject& object, float uniform, float duration);
    /// World position; with SetRelative the value is an offset from the start.
    static TweenPtr Move(SceneObject& object, Vec3 to, float duration);
    static TweenPtr LocalMove(SceneObject& object, Vec3 to, float duration);
    /// World rotation along the shorter arc.
    static TweenPtr Rotate(SceneObject& object, Quat to, float duration);
    static TweenPtr LocalRotate(SceneObject& object, Quat to, float duration);
    /// World Euler angles, each axis moved from its current value; turns beyond 360 spin fully.
    static TweenPtr RotateEuler(SceneObject& object, Vec3 degrees, float duration);
    /// Adds a turn (any size, 1080 spins three times) to the current world or local rotation.
    static TweenPtr Spin(SceneObject& object, Vec3 degrees, float duration, bool worldSpace = true);
    /// Shakes the local position around its start and ends there.
    static TweenPtr ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    /// Shakes the local rotation by Euler degrees around its start and ends there.
    static TweenPtr ShakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    /// A number through a getter and a setter; an owner makes the tween die with it.
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration, const Object* owner = nullptr);
    static TweenPtr ToInt(std::function<int()> getter, std::function<void(int)> setter, int to,
                          float duration, const Object* owner = nullptr);
    static SequencePtr Sequence(const Object* owner = nullptr);

    /// Kills the tweens on a target (a scene object, or what SetTarget named) without completing them.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
};

}  // namespace engine
