// EffectServices: where effect steps that leave the engine core go (audio, haptics, camera, floating text).
// Each sink is optional; the play log records every call whether or not a sink is set.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/effects/EffectStep.h"

namespace engine {

class SceneObject;

/// A number or label shown over the world; it outlives the sequence that spawned it. `text` views the
/// step's own string and is valid during the sink call only: a sink that keeps it copies it.
struct FloatingText {
    std::string_view text;
    Vec3 position{0.0f};
    Color color;
    float duration = 0;
};

struct EffectServices {
    // `source` is the sequence's object: a sound ends with the scene it belongs to.
    std::function<void(const std::string& clip, float volume, const SceneObject& source)> playSound;
    std::function<void(const std::string& clip, float volume, const SceneObject& source)> playMusic;
    std::function<void(AudioChannel channel, bool muted)> setChannelMuted;
    std::function<void(bool allowed)> setVibrationAllowed;
    std::function<void(float seconds, float intensity)> vibrate;
    std::function<void(float seconds, float strength)> shakeCamera;
    std::function<void(float fieldOfView, float seconds)> zoomCamera;
    std::function<void(const FloatingText& text)> showFloatingText;
};

}  // namespace engine
