// Animator: the state machine step, clip sampling, cross-fade blending and clip events.
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

// Follows one child name per path segment: "Arm/Hand" looks up Arm under the root, then Hand under
// Arm. An empty path gives the root itself, and a missing segment gives null.
Transform* FindPath(Transform& root, const std::string& path) {
    Transform* at = &root;
    std::size_t begin = 0;
    while (at && begin < path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        at = at->Find(std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return at;
}

// Needs at least one key and keys sorted by time; callers test for empty tracks first. Times
// outside the keys hold the end values. Between keys at 1 and 3, time 1.5 passes 0.25 to the blend
// function.
template <class K, class V, class Lerp>
V Sample(const std::vector<K>& keys, float t, Lerp lerp) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

Vec3 SampleVec3(const std::vector<Vec3Key>& keys, float t) {
    return Sample<Vec3Key, Vec3>(keys, t, [](Vec3 a, Vec3 b, float s) { return a + (b - a) * s; });
}
Quat SampleQuat(const std::vector<QuatKey>& keys, float t) {
    return Sample<QuatKey, Quat>(keys, t, [](Quat a, Quat b, float s) { return Slerp(a, b, s); });
}

const ClipTrack* FindTrack(const AnimationClip& clip, const std::string& path) {
    for (const ClipTrack& t : clip.tracks)
        if (t.path == path) return &t;
    return nullptr;
}

}  // namespace

// 32-bit FNV-1a over the name's bytes. The arithmetic is unsigned so that overflow wraps, and
// bytes are read as unsigned char so that those above 127 are not sign-extended. The result may be
// a negative int, so its sign says nothing about validity.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Create() {
    engine::Engine& engine = object().engine();
    engine.System<AnimationSystem>().Add(*this);
    Bind();
}

// Notices a swapped controller by comparing it with the one last bound, and rebinds before any
// index is used. Commands and Advance go through here, so state, clip and trigger indices belong
// to the current controller.
bool Animator::Bound() {
    if (controller.get() != bound_) Bind();
    return static_cast<bool>(controller);
}

void Animator::Bind() {
    // Everything below is per controller: a controller set or swapped from code starts afresh.
    bound_ = controller.get();
    bindings_.clear();
    triggers_.clear();
    fadeBase_.clear();
    // A request not yet taken is dropped, because its state index belongs to the old controller.
    pending_ = {};
    state_ = -1;
    fromState_ = -1;
    stateTime_ = fromTime_ = fadeElapsed_ = fadeLength_ = 0;
    exited_ = false;
    firstStep_ = true;
    if (!controller) return;
    const AnimatorController& c = *controller;
    // Bindings are indexed by clip, then by track, in the controller's own order.
    bindings_.assign(c.clips.size(), {});
    for (std::size_t i = 0; i < c.clips.size(); ++i)
        for (const ClipTrack& track : c.clips[i].tracks) {
            Transform* t = FindPath(transform(), track.path);
            if (!t)
                Log::Warning("animator on '" + object().name() + "': clip '" + c.clips[i].name +
                             "' animates missing child '" + track.path + "'");
            // A missing child still gets an empty entry; leaving it out would shift the later
            // tracks onto the wrong objects.
            bindings_[i].push_back({t ? &t->object() : nullptr});
        }
    triggers_.assign(c.triggers.size(), false);
    // This check only logs. FireEvents looks the method up again for each event, so a component
    // added later can still receive it.
    for (const AnimationClip& clip : c.clips)
        for (const ClipEvent& e : clip.events) {
            bool found = false;
            for (const auto& comp : object().components())
                if (FindBoundMethod(*comp, e.method)) found = true;
            if (!found)
                Log::Error("animator on '" + object().name() + "': clip '" + clip.name +
                           "' calls unknown method '" + e.method + "'");
        }
    // Without a named default the first state is used. If no initial state is found, state_ stays
    // -1 and Advance poses nothing until a request or a transition enters a state.
    const int initial = c.defaultState.empty() ? (c.states.empty() ? -1 : 0) : c.FindState(c.defaultState);
    if (initial >= 0) Enter(initial, 0, false);
}

int Animator::ResolveState(std::string_view name, const char* what) {
    const int index = Bound() ? controller->FindState(name) : -1;
    if (index < 0)
        Log::Warning("animator on '" + object().name() + "': unknown " + what + " '" + std::string(name) +
                     "'");
    return index;
}

// Only files a request: the state changes in the next Advance. The clip then starts from time 0,
// even if the same state is already playing.
void Animator::Play(std::string_view state) {
    const int index = ResolveState(state, "state");
    if (index >= 0) Request(index, 0, false);
}

void Animator::Play(int stateHash) {
    const int index = Bound() ? controller->FindStateByHash(stateHash) : -1;
    if (index < 0) {
        Log::Warning("animator on '" + object().name() + "': unknown state hash '" +
                     std::to_string(stateHash) + "'");
        return;
    }
    Request(index, 0, false);
}

// The duration is a fraction of the outgoing state's length, not seconds; Enter converts it.
void Animator::CrossFade(std::string_view state, float normalizedDuration) {
    const int index = ResolveState(state, "state");
    if (index >= 0) Request(index, normalizedDuration, true);
}

void Animator::CrossFade(int stateHash, float normalizedDuration) {
    const int index = Bound() ? controller->FindStateByHash(stateHash) : -1;
    if (index < 0) {
        Log::Warning("animator on '" + object().name() + "': unknown state hash '" +
                     std::to_string(stateHash) + "'");
        return;
    }
    Request(index, normalizedDuration, true);
}

// There is a single slot, so the last request before a step wins. Play("A") followed by Play("B")
// enters only B, and A's events never fire.
void Animator::Request(int state, float normalizedDuration, bool fade) {
    pending_ = {state, normalizedDuration, fade};
}

// The trigger stays set until a transition consumes it, ResetTrigger clears it or a new controller
// is bound.
void Animator::SetTrigger(std::string_view trigger) {
    if (!Bound() || !controller->HasTrigger(trigger)) {
        Log::Warning("animator on '" + object().name() + "': unknown trigger '" + std::string(trigger) + "'");
        return;
    }
    const auto& names = controller->triggers;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == trigger) triggers_[i] = true;
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (!Bound()) return;
    const auto& names = controller->triggers;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == trigger) triggers_[i] = false;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    // A const query cannot rebind. After a swap the flags still belong to the old controller, so
    // the answer is false until the next Bind.
    if (!controller || controller.get() != bound_) return false;
    const auto& names = controller->triggers;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == trigger) return triggers_[i];
    return false;
}

const std::string& Animator::currentState() const {
    // Static, so that the returned reference stays valid when there is no state to name.
    static const std::string kNone;
    return state_ >= 0 && controller.get() == bound_
               ? controller->states[static_cast<std::size_t>(state_)].name
               : kNone;
}

// Counts in clip lengths and is not wrapped: 2.5 in a looping state means halfway through the
// third pass. A state that does not loop stops at 1.
float Animator::normalizedTime() const {
    return state_ >= 0 && controller.get() == bound_ ? stateTime_ / ClipOf(state_).length : 0.0f;
}

bool Animator::HasState(std::string_view state) const {
    return controller && controller->FindState(state) >= 0;
}

// Needs a bound controller, a valid state index and a state whose clip the controller holds, as
// the indices are used directly.
const AnimationClip& Animator::ClipOf(int state) const {
    const AnimatorController& c = *controller;
    return c.clips[static_cast<std::size_t>(c.FindClip(c.states[static_cast<std::size_t>(state)].clip))];
}

// Seconds one pass takes at the state's own speed: a 2 s clip at speed 4 lasts 0.5 s, and so does
// one at -4. Speed 0 gives 0, which turns a fade out of that state into a cut.
float Animator::StateLength(int state) const {
    const float s = std::abs(controller->states[static_cast<std::size_t>(state)].speed);
    return s > 0 ? ClipOf(state).length / s : 0.0f;
}

void Animator::Enter(int state, float normalizedDuration, bool fade) {
    // Must be computed before state_ is replaced, since it measures the outgoing state: 0.25 of a
    // 2 s state is a 0.5 s fade. With no current state there is nothing to fade from, so the
    // change is a cut.
    const float fadeSeconds = fade && state_ >= 0 ? normalizedDuration * StateLength(state_) : 0.0f;
    if (fadeSeconds > 0) {
        // When a fade is interrupted, the state that was fading in becomes the source and the
        // older one is dropped.
        fromState_ = state_;
        fromTime_ = stateTime_;
        fadeElapsed_ = 0;
        fadeLength_ = fadeSeconds;
        const AnimationClip& clip = ClipOf(state);
        const auto& binds = bindings_[static_cast<std::size_t>(controller->FindClip(clip.name))];
        // Records the present pose of what the new clip animates, one entry per track in track
        // order. ApplyPose blends from it where the outgoing clip has no keys of its own.
        fadeBase_.clear();
        for (const Binding& b : binds) {
            SceneObject* o = b.target.get();
            fadeBase_.push_back(o ? Snapshot{o->transform().localPosition(), o->transform().localRotation(),
                                             o->transform().localScale()}
                                  : Snapshot{});
        }
    } else {
        fromState_ = -1;
    }
    state_ = state;
    stateTime_ = 0;
    exited_ = false;
    // Lets an event placed at time 0 fire in the first step of the state.
    firstStep_ = true;
}

// Both times are in clip lengths and unwrapped, as with normalizedTime().
void Animator::FireEvents(int state, float from, float to) {
    const AnimationClip& clip = ClipOf(state);
    // Time that runs backwards fires no events.
    if (clip.events.empty() || to < from) return;
    const bool loop = controller->states[static_cast<std::size_t>(state)].loop;
    for (const ClipEvent& e : clip.events) {
        // Each loop k fires the event at k + e.time once, when that point falls inside (from, to].
        const float lastLoop = loop ? std::floor(to) : 0.0f;
        // Starting at the loop that holds `from` covers steps across a loop's end. From 0.9 to
        // 1.2, an event at 0.1 is skipped at 0.1 and fires at 1.1; a long step can fire it once
        // per loop passed.
        for (float k = loop ? std::floor(from) : 0.0f; k <= lastLoop; k += 1) {
            const float at = k + e.time;
            if (at > to) break;
            // A point equal to `from` was already fired by the step that ended there, except in a
            // state's first step, which has no step before it.
            if (at < from || (at == from && !firstStep_)) continue;
            // Only the first living component with the method gets the call.
            for (const auto& comp : object().components()) {
                if (!comp->IsAlive()) continue;
                const BoundMethod* m = FindBoundMethod(*comp, e.method);
                if (!m) continue;
                BoundValue arg;
                // The method's declared argument kind picks which of the event's values is passed.
                // A bool is true for any nonzero int, and an object argument is an empty
                // reference.
                switch (m->arg) {
                    case ArgKind::Float:
                        arg = e.floatArg;
                        break;
                    case ArgKind::Int:
                        arg = e.intArg;
                        break;
                    case ArgKind::Bool:
                        arg = e.intArg != 0;
                        break;
                    case ArgKind::String:
                        arg = e.stringArg;
                        break;
                    case ArgKind::Object:
                        arg = Ref<SceneObject>();
                        break;
                    case ArgKind::None:
                        break;
                }
                m->call(*comp, arg);
                break;
            }
            // The called method may have disabled or destroyed this animator; the remaining events
            // are then dropped.
            if (!isActiveAndEnabled() || !IsAlive()) return;
        }
    }
}

void Animator::Advance(float dt) {
    if (!Bound()) return;
    const AnimatorController& c = *controller;
    // A request from code goes before the triggers, which stay set and are looked at in the next
    // step.
    if (pending_.state >= 0) {
        const Pending p = pending_;
        pending_ = {};
        Enter(p.state, p.normalizedDuration, p.fade);
    } else {
        // At most one transition is taken per step, the first match in the controller's order, and
        // only its trigger is consumed. An empty `from` matches any state.
        for (const TriggerTransition& t : c.transitions) {
            if (!t.from.empty() && (state_ < 0 || c.states[static_cast<std::size_t>(state_)].name != t.from))
                continue;
            const auto it = std::find(c.triggers.begin(), c.triggers.end(), t.trigger);
            const std::size_t ti = static_cast<std::size_t>(it - c.triggers.begin());
            if (!triggers_[ti]) continue;
            triggers_[ti] = false;
            Enter(c.FindState(t.to), t.duration, true);
            break;
        }
    }
    if (state_ < 0) return;

    const AnimatorState& st = c.states[static_cast<std::size_t>(state_)];
    const float length = ClipOf(state_).length;
    // Taken before the time moves, so that FireEvents sees exactly this step: a 2 s clip going
    // from 1.9 s to 2.1 s passes 0.95 to 1.05.
    const float before = firstStep_ ? 0.0f : stateTime_ / length;
    stateTime_ += dt * speed * st.speed;
    // Stopping exactly at the length holds the last pose and lets the exit test below succeed.
    if (!st.loop) stateTime_ = std::min(stateTime_, length);
    if (fromState_ >= 0) {
        const AnimatorState& from = c.states[static_cast<std::size_t>(fromState_)];
        // The outgoing clip keeps playing at its own speed during the fade. The fade itself
        // advances with the animator's speed only, not with either state's.
        fromTime_ += dt * speed * from.speed;
        if (!from.loop) fromTime_ = std::min(fromTime_, ClipOf(fromState_).length);
        fadeElapsed_ += dt * speed;
    }
    const int playing = state_;
    FireEvents(state_, before, stateTime_ / length);
    firstStep_ = false;
    if (state_ != playing || !controller) return;  // an event switched state at once
    // Ended before the pose is applied, so the fade's last step already shows the new clip alone.
    if (fromState_ >= 0 && fadeElapsed_ >= fadeLength_) fromState_ = -1;
    ApplyPose();
    // Comes after ApplyPose so that the clip's end pose is written first and becomes the snapshot
    // of the exit fade. The next state starts at time 0 and first moves in the next step.
    if (!st.loop && !exited_ && stateTime_ >= length && !st.exitTo.empty()) {
        exited_ = true;
        Enter(c.FindState(st.exitTo), st.exitDuration, true);
    }
}

// Writes only what the current clip has keys for. A child animated by the outgoing clip alone
// keeps its last transform during the fade.
void Animator::ApplyPose() {
    const AnimatorController& c = *controller;
    const AnimationClip& clip = ClipOf(state_);
    const std::size_t clipIndex = static_cast<std::size_t>(c.FindClip(clip.name));
    const bool loop = c.states[static_cast<std::size_t>(state_)].loop;
    // The running time is never wrapped in place, so a looping state folds it here: 5 s in a 2 s
    // clip samples at 1 s.
    const float t = loop ? std::fmod(stateTime_, clip.length) : stateTime_;
    const AnimationClip* from = fromState_ >= 0 ? &ClipOf(fromState_) : nullptr;
    float ft = 0, w = 1;
    if (from) {
        ft = c.states[static_cast<std::size_t>(fromState_)].loop ? std::fmod(fromTime_, from->length)
                                                                 : fromTime_;
        // Weight of the new clip, from 0 to 1: 0.1 s into a 0.4 s fade gives 0.25.
        w = fadeLength_ > 0 ? std::min(fadeElapsed_ / fadeLength_, 1.0f) : 1.0f;
    }
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        SceneObject* o = bindings_[clipIndex][i].target.get();
        if (!o) continue;
        Transform& tr = o->transform();
        const ClipTrack& track = clip.tracks[i];
        // Tracks are matched by path because the two clips may list them in different order.
        const ClipTrack* src = from ? FindTrack(*from, track.path) : nullptr;
        const Snapshot* base = from && i < fadeBase_.size() ? &fadeBase_[i] : nullptr;
        if (!track.position.empty()) {
            Vec3 v = SampleVec3(track.position, t);
            if (from) {
                // The blend starts from the outgoing clip's position where it has one, otherwise
                // from the snapshot made by Enter. Rotation and scale choose in the same way.
                Vec3 a = src && !src->position.empty() ? SampleVec3(src->position, ft) : base->position;
                v = a + (v - a) * w;
            }
            tr.SetLocalPosition(v);
        }
        if (!track.rotation.empty()) {
            Quat q = SampleQuat(track.rotation, t);
            if (from) {
                Quat a = src && !src->rotation.empty() ? SampleQuat(src->rotation, ft) : base->rotation;
                // Rotations blend by spherical interpolation, from the old one at weight 0 to the
                // new one at weight 1.
                q = Slerp(a, q, w);
            }
            tr.SetLocalRotation(q);
        }
        if (!track.scale.empty()) {
            Vec3 v = SampleVec3(track.scale, t);
            if (from) {
                Vec3 a = src && !src->scale.empty() ? SampleVec3(src->scale, ft) : base->scale;
                v = a + (v - a) * w;
            }
            tr.SetLocalScale(v);
        }
    }
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    engine_.OnPhase(FramePhase::Animation, [this] { Step(); });
}

void AnimationSystem::Step() {
    const float dt = static_cast<float>(engine_.time().deltaTime);
    // References to destroyed animators are removed here, so an Animator does not have to sign
    // itself off.
    std::erase_if(animators_, [](const Ref<Animator>& a) { return a.get() == nullptr; });
    stepping_.assign(animators_.begin(), animators_.end());  // clip events may add or remove animators
    // An animator added during this loop waits for the next step. One destroyed or disabled by an
    // earlier animator's event is skipped, as each is tested just before its turn.
    for (const Ref<Animator>& ref : stepping_)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
}

}  // namespace engine
