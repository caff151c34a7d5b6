// Tweens: transform and number tweens built from a start-value capture and an apply step.
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

namespace {

// Builds tweens for transforms and numbers by filling in the two hooks of a Tween: onBegin records
// the start value and onApply writes the mixed value. Both hooks share one heap-allocated State,
// since each is stored as its own closure. Tweens are scheduled as soon as they are built, and
// callers may go on chaining setters because the first update comes in a later step. Putting one
// into a sequence hands its timing to that sequence.
TweenPtr Schedule(Engine& engine, TweenPtr tween) {
    engine.System<TweenSystem>().Add(tween);
    return tween;
}

// Shared builder for values that can be added and mixed: get reads the start, set writes the
// result, and mix blends the two ends by eased progress.
template <class V, class Get, class Set, class Mix>
TweenPtr ValueTween(SceneObject& object, V to, float duration, Get get, Set set, Mix mix) {
    struct State {
        V from{}, end{};
    };
    auto state = std::make_shared<State>();
    Ref<SceneObject> ref(&object);
    auto tween = std::make_shared<Tween>(object.engine(), duration);
    tween->SetTarget(&object);
    tween->onBegin = [state, ref, get, to](Tween& t) {
        // Read when the tween begins, not when it is built, so a tween later in a sequence starts
        // from where the earlier ones left the object.
        if (SceneObject* o = ref.get()) state->from = get(o->transform());
        // The relative flag is also read at this point, which lets SetRelative be chained after
        // the tween is created.
        state->end = t.relative() ? state->from + to : to;
    };
    tween->onApply = [state, ref, set, mix](float e) {
        if (SceneObject* o = ref.get()) set(o->transform(), mix(state->from, state->end, e));
    };
    return Schedule(object.engine(), tween);
}

// Deliberately unclamped so back easing can overshoot: from 0 to 10 at t = 1.1 gives 11.
Vec3 Lerp3(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// Rotations are blended as quaternions instead of going through ValueTween. The local flag must
// pick the same space for the capture and the write, or the object would jump at the start.
TweenPtr RotationTween(SceneObject& object, Quat to, float duration, bool local) {
    struct State {
        Quat from{1, 0, 0, 0};
    };
    auto state = std::make_shared<State>();
    Ref<SceneObject> ref(&object);
    auto tween = std::make_shared<Tween>(object.engine(), duration);
    tween->SetTarget(&object);
    tween->onBegin = [state, ref, local](Tween&) {
        if (SceneObject* o = ref.get())
            state->from = local ? o->transform().localRotation() : o->transform().rotation();
    };
    tween->onApply = [state, ref, to, local](float e) {
        SceneObject* o = ref.get();
        if (!o) return;
        // glm::slerp extrapolates, so overshooting eases swing past the end and back.
        Quat q = glm::normalize(glm::slerp(state->from, to, e));
        if (local)
            o->transform().SetLocalRotation(q);
        else
            o->transform().SetRotation(q);
    };
    return Schedule(object.engine(), tween);
}

// Builds the offsets a shake passes through, the last one being zero. A duration of 0.5 with
// vibrato 10 gives 5 points; with fadeOut the four swings have amplitudes 1, 0.75, 0.5 and 0.25.
std::vector<Vec3> ShakePoints(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    const int count = std::max(2, static_cast<int>(std::lround(duration * static_cast<float>(vibrato))));
    // Randomness 90 gives a spread of 0.5, so each axis draws between half and full strength.
    const float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    std::vector<Vec3> points;
    Vec3 sign{Random::Value() < 0.5f ? -1.0f : 1.0f, Random::Value() < 0.5f ? -1.0f : 1.0f,
              Random::Value() < 0.5f ? -1.0f : 1.0f};
    for (int i = 0; i < count - 1; ++i) {
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        Vec3 p;
        for (int a = 0; a < 3; ++a)
            p[a] = sign[a] * Random::Range(1.0f - spread, 1.0f) * strength[a] * amplitude;
        points.push_back(p);
        sign = -sign;  // each shake swings back across the rest pose
    }
    points.push_back(Vec3(0.0f));
    return points;
}

// Walks the points in equal shares of t, with the first leg starting from zero. With 5 points, t =
// 0.5 scales to 2.5, which is halfway from points[1] to points[2]. The list must not be empty, and
// ShakePoints returns at least two entries.
Vec3 ShakeOffset(const std::vector<Vec3>& points, float t) {
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points.size());
    // At t = 1 the scaled value equals the size, so the index is capped and the mix weight becomes
    // 1, landing on the final zero.
    const auto index = std::min(static_cast<std::size_t>(scaled), points.size() - 1);
    const Vec3 from = index == 0 ? Vec3(0.0f) : points[index - 1];
    return Lerp3(from, points[index], scaled - static_cast<float>(index));
}

TweenPtr Shake(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
               bool fadeOut, bool rotation) {
    struct State {
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        std::vector<Vec3> points;
    };
    auto state = std::make_shared<State>();
    Ref<SceneObject> ref(&object);
    auto tween = std::make_shared<Tween>(object.engine(), duration);
    tween->SetTarget(&object);
    // The default out-quad would crowd the swings into the early part of the shake.
    tween->SetEase(Ease::Linear);
    tween->onBegin = [=](Tween&) {
        if (SceneObject* o = ref.get()) {
            state->position = o->transform().localPosition();
            state->rotation = o->transform().localRotation();
        }
        // Drawn once at the start, so every loop replays the same path.
        state->points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
    };
    tween->onApply = [=](float e) {
        SceneObject* o = ref.get();
        if (!o) return;
        // The offset is added to the recorded pose, not the current one, so the swings do not
        // build up.
        const Vec3 offset = ShakeOffset(state->points, e);
        if (rotation)
            o->transform().SetLocalRotation(state->rotation * Euler(offset));
        else
            o->transform().SetLocalPosition(state->position + offset);
    };
    return Schedule(object.engine(), tween);
}

Engine& EngineOf(const Object* owner) {
    (void)owner;
    return Engine::Current();
}

}  // namespace

TweenPtr Tweens::Scale(SceneObject& object, Vec3 to, float duration) {
    return ValueTween(
        object, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); }, Lerp3);
}

TweenPtr Tweens::Scale(SceneObject& object, float uniform, float duration) {
    return Scale(object, Vec3(uniform), duration);
}

// Both ends are world positions and are written as such on each update, so a moving parent does
// not shift the path.
TweenPtr Tweens::Move(SceneObject& object, Vec3 to, float duration) {
    return ValueTween(
        object, to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vec3 v) { t.SetPosition(v); }, Lerp3);
}

TweenPtr Tweens::LocalMove(SceneObject& object, Vec3 to, float duration) {
    return ValueTween(
        object, to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }, Lerp3);
}

TweenPtr Tweens::Rotate(SceneObject& object, Quat to, float duration) {
    return RotationTween(object, to, duration, false);
}

TweenPtr Tweens::LocalRotate(SceneObject& object, Quat to, float duration) {
    return RotationTween(object, to, duration, true);
}

// Mixes the angles as plain numbers, so going from 10 to 370 degrees makes a full turn, where a
// quaternion blend would see no difference. The start comes from converting the current rotation,
// so its angles may differ from the ones last set.
TweenPtr Tweens::RotateEuler(SceneObject& object, Vec3 degrees, float duration) {
    return ValueTween(
        object, degrees, duration, [](Transform& t) { return EulerAngles(t.rotation()); },
        [](Transform& t, Vec3 v) { t.SetRotation(Euler(v)); }, Lerp3);
}

TweenPtr Tweens::Spin(SceneObject& object, Vec3 degrees, float duration, bool worldSpace) {
    struct State {
        Quat from{1, 0, 0, 0};
    };
    auto state = std::make_shared<State>();
    Ref<SceneObject> ref(&object);
    auto tween = std::make_shared<Tween>(object.engine(), duration);
    tween->SetTarget(&object);
    tween->onBegin = [state, ref](Tween&) {
        if (SceneObject* o = ref.get()) state->from = o->transform().rotation();
    };
    tween->onApply = [state, ref, degrees, worldSpace](float e) {
        SceneObject* o = ref.get();
        if (!o) return;
        // The turn is rebuilt from the total at each update: 1080 degrees at half progress gives
        // 540. A single blend between two quaternions could not hold more than one turn.
        const Quat turn = Euler(degrees * e);
        // Multiplying on the left turns around the world axes, on the right around the object's
        // own axes.
        o->transform().SetRotation(worldSpace ? turn * state->from : state->from * turn);
    };
    return Schedule(object.engine(), tween);
}

TweenPtr Tweens::ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    return Shake(object, duration, strength, vibrato, randomness, fadeOut, false);
}

TweenPtr Tweens::ShakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    return Shake(object, duration, strength, vibrato, randomness, fadeOut, true);
}

TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, const Object* owner) {
    struct State {
        float from = 0, end = 0;
    };
    auto state = std::make_shared<State>();
    auto tween = std::make_shared<Tween>(EngineOf(owner), duration);
    // Without an owner nothing ends the tween early except a kill, so whatever the getter and
    // setter capture must outlive it.
    tween->SetTarget(owner);
    tween->onBegin = [state, getter, to](Tween& t) {
        // The getter runs only once, at the start; changes made to the number elsewhere during the
        // tween are overwritten by the next setter call.
        state->from = getter();
        state->end = t.relative() ? state->from + to : to;
    };
    tween->onApply = [state, setter](float e) { setter(state->from + (state->end - state->from) * e); };
    return Schedule(EngineOf(owner), tween);
}

TweenPtr Tweens::ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float duration,
                       const Object* owner) {
    // Runs as a float tween and rounds to the nearest integer: from 0 to 3, half progress gives
    // 1.5 and sets 2. The setter may receive the same integer on several updates in a row.
    return To([getter] { return static_cast<float>(getter()); },
              [setter](float v) { setter(static_cast<int>(std::lround(v))); }, static_cast<float>(to),
              duration, owner);
}

SequencePtr Tweens::Sequence(const Object* owner) {
    // The engine:: prefix is needed because inside this class Sequence names the method.
    auto sequence = std::make_shared<engine::Sequence>(EngineOf(owner));
    sequence->SetTarget(owner);
    // Scheduled while still empty, so fill it before the next Tweens phase: with a duration of 0
    // it would finish on its first update.
    Schedule(EngineOf(owner), sequence);
    return sequence;
}

// Matches by pointer among the scheduled tweens only. Tweens nested in a sequence are passed over,
// so stop them through the sequence's own target. A null target matches the tweens that have none.
int Tweens::Kill(const Object* target, bool complete) {
    return Engine::Current().System<TweenSystem>().Kill(target, complete);
}

int Tweens::KillAll(bool complete) {
    return Engine::Current().System<TweenSystem>().KillAll(complete);
}

}  // namespace engine
