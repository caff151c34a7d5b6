// Animator: plays an AnimatorController's states on child transforms, with cross-fades, triggers,
// authored exits and clip events; advanced in the Animation frame phase.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Engine.h"

namespace engine {

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;
    float speed = 1;  // multiplies every state's own speed

    void Fields(FieldVisitor& v) override {
        v("controller", controller);
        v("speed", speed);
    }
    void Create() override;

    /// The stable hash of a state name (FNV-1a), accepted wherever a state name is.
    static int StringToHash(std::string_view name);

    /// Switches to a state from its start this frame; the last Play or CrossFade of a frame wins.
    void Play(std::string_view state);
    void Play(int stateHash);
    /// Fades into a state over a fraction of the current state's length; the last request of a frame wins.
    void CrossFade(std::string_view state, float normalizedDuration);
    void CrossFade(int stateHash, float normalizedDuration);
    /// Sets a trigger; it stays set until a transition consumes it.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    /// Name of the state playing (the destination during a cross-fade); empty before the first frame.
    const std::string& currentState() const;
    /// Time in the current state as a fraction of its length; counts on past 1 in looping states.
    float normalizedTime() const;
    bool IsInTransition() const { return fromState_ >= 0; }
    bool HasState(std::string_view state) const;

    /// One step of the state machine by game seconds (the animation system calls it).
    void Advance(float dt);

private:
    struct Pending {
        int state = -1;
        float normalizedDuration = 0;
        bool fade = false;
    };
    struct Binding {
        Ref<SceneObject> target;
    };
    void Bind();
    bool Bound();  // rebinds when `controller` changed since; false without one
    int ResolveState(std::string_view name, const char* what);
    void Request(int state, float normalizedDuration, bool fade);
    void Enter(int state, float normalizedDuration, bool fade);
    float StateLength(int state) const;
    void FireEvents(int state, float from, float to);
    void ApplyPose();
    const AnimationClip& ClipOf(int state) const;

    const AnimatorController* bound_ = nullptr;   // what bindings_ and triggers_ were made for
    std::vector<std::vector<Binding>> bindings_;  // per clip, per track
    std::vector<bool> triggers_;
    Pending pending_;
    int state_ = -1;
    float stateTime_ = 0;  // seconds of clip time
    int fromState_ = -1;
    float fromTime_ = 0;
    float fadeElapsed_ = 0;
    float fadeLength_ = 0;
    bool exited_ = false;
    bool firstStep_ = true;
    struct Snapshot {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Snapshot> fadeBase_;  // per track of the destination clip, the pose when the fade began
};

/// Per-engine list of animators, advanced in the Animation phase.
class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);
    void Add(Animator& animator) { animators_.emplace_back(&animator); }

private:
    void Step();
    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> stepping_;  // the frame's copy, kept so a step allocates nothing
};

}  // namespace engine
