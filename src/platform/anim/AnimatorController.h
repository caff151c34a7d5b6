// AnimatorController: the shared data behind animators (clips with keyframe tracks and events, states,
// triggers and trigger transitions), loaded from content/data.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/DataAsset.h"

namespace engine {

struct Vec3Key {
    float time = 0;  // seconds into the clip
    Vec3 value{0.0f};
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
    }
};

struct QuatKey {
    float time = 0;
    Quat value{1.0f, 0.0f, 0.0f, 0.0f};
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
    }
};

/// Keys for one transform below the animator ("" is the animator's own object, "Arm/Hand" a grandchild).
struct ClipTrack {
    std::string path;
    std::vector<Vec3Key> position;
    std::vector<QuatKey> rotation;
    std::vector<Vec3Key> scale;
    void Fields(FieldVisitor& v) {
        v("path", path);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

/// A call of a bound method on the animator object's components at a normalized clip time.
struct ClipEvent {
    float time = 0;  // 0..1 of the clip
    std::string method;
    float floatArg = 0;
    int intArg = 0;
    std::string stringArg;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("method", method);
        v("floatArg", floatArg);
        v("intArg", intArg);
        v("stringArg", stringArg);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("length", length);
        v("tracks", tracks);
        v("events", events);
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;
    bool loop = false;
    float speed = 1;
    // Authored exit: when a non-looping clip ends, cross-fade to this state (none when empty).
    std::string exitTo;
    float exitDuration = 0.1f;  // normalized to this state's length
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("clip", clip);
        v("loop", loop);
        v("speed", speed);
        v("exitTo", exitTo);
        v("exitDuration", exitDuration);
    }
};

/// Consumes a set trigger: from the named state (any state when empty) to another.
struct TriggerTransition {
    std::string trigger;
    std::string from;
    std::string to;
    float duration = 0.1f;  // normalized to the source state's length
    void Fields(FieldVisitor& v) {
        v("trigger", trigger);
        v("from", from);
        v("to", to);
        v("duration", duration);
    }
};

class AnimatorController final : public DataAsset {
public:
    std::string defaultState;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<std::string> triggers;
    std::vector<TriggerTransition> transitions;

    void Fields(FieldVisitor& v) override {
        v("defaultState", defaultState);
        v("clips", clips);
        v("states", states);
        v("triggers", triggers);
        v("transitions", transitions);
    }
    void Validate(const ContentCheck& check) const override;

    /// Index of the named state, or -1.
    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;
    int FindClip(std::string_view name) const;
    bool HasTrigger(std::string_view name) const;
};

}  // namespace engine
