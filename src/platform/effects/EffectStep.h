// EffectStep: one typed step of an effect sequence as laid out in content.
#pragma once

#include "platform/audio/AudioChannel.h"

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Types.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class EffectStepType {
    Sound,
    Music,
    MuteChannel,
    UnmuteChannel,
    AllowVibration,
    StopVibration,
    Vibrate,
    PlayParticles,
    StopParticles,
    CameraShake,
    CameraZoom,
    FloatingText,
    Motion,
    SetActive,
    Call,
    LoadScene,
    Wait,
};

/// What a motion step tweens on its target.
enum class MotionKind { Position, LocalPosition, Scale, Rotation, Spin };

/// A content method binding of a call step (no raised argument: give "arg" for methods that take one).
struct EffectCall {
    MethodBinding binding;
};

template <>
struct FieldCodec<EffectCall> {
    static void Read(const Json& j, EffectCall& v, LoadContext& c) {
        v.binding = j.is_null() ? MethodBinding{} : ReadMethodBinding(j, c, ArgKind::None);
    }
    static Json Write(const EffectCall& v, const DumpContext& c) { return WriteMethodBinding(v.binding, c); }
};

struct EffectStep {
    EffectStepType type = EffectStepType::Wait;
    std::string clip;  // sound and music
    float volume = 1;
    AudioChannel channel = AudioChannel::Effects;
    float duration = 0;  // vibration, shake, zoom, motion, floating text on screen
    float strength = 1;  // shake amplitude, vibration intensity
    float fieldOfView = 40;
    Ref<ParticleEmitter> particles;
    Ref<SceneObject> target;  // motion, set active; floating text position (the sequence's object if none)
    bool active = true;
    MotionKind motion = MotionKind::Position;
    Vec3 to{0.0f};
    bool relative = false;
    Ease ease = Ease::OutQuad;
    std::string text;  // floating text shown when code set no value
    Vec3 offset{0.0f};
    Color color;
    EffectCall method;
    std::string scene;
    float seconds = 0;  // wait

    std::string value;  // floating text number, set by code before Play

    void Fields(FieldVisitor& v) {
        v("type", type);
        v("clip", clip);
        v("volume", volume);
        v("channel", channel);
        v("duration", duration);
        v("strength", strength);
        v("fieldOfView", fieldOfView, kFieldOfViewRange);
        v("particles", particles);
        v("target", target);
        v("active", active);
        v("motion", motion);
        v("to", to);
        v("relative", relative);
        v("ease", ease);
        v("text", text);
        v("offset", offset);
        v("color", color);
        v("method", method);
        v("scene", scene);
        v("seconds", seconds);
    }
};

const char* EffectStepName(EffectStepType type);

/// Steps load like records, then each type's required fields are checked.
template <>
struct FieldCodec<EffectStep> {
    static void Read(const Json& j, EffectStep& v, LoadContext& c);
    static Json Write(const EffectStep& v, const DumpContext& c) {
        return DumpFields(const_cast<EffectStep&>(v), c);
    }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::EffectStepType, "Sound", "Music", "MuteChannel", "UnmuteChannel", "AllowVibration",
                  "StopVibration", "Vibrate", "PlayParticles", "StopParticles", "CameraShake", "CameraZoom",
                  "FloatingText", "Motion", "SetActive", "Call", "LoadScene", "Wait");
ENGINE_ENUM_NAMES(engine::MotionKind, "Position", "LocalPosition", "Scale", "Rotation", "Spin");
