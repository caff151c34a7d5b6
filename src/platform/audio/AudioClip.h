// AudioClip: a short procedural sound (tone, sweep or noise under an envelope) described in content.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace engine {

enum class Waveform { Tone, Sweep, Noise, Square };

/// {"type": "AudioClip", "fields": {"wave": "sweep", "frequency": 880, "endFrequency": 220,
///  "duration": 0.25, "volume": 0.6, "attack": 0.01, "release": 0.1}}.
class AudioClip : public DataAsset {
public:
    Waveform wave = Waveform::Tone;
    float frequency = 440.0f;     // Hz; the start of a sweep
    float endFrequency = 440.0f;  // Hz at the end of a sweep
    float duration = 0.2f;        // seconds
    float volume = 0.5f;
    float attack = 0.005f;  // seconds of fade-in
    float release = 0.05f;  // seconds of fade-out at the end

    void Fields(FieldVisitor& v) override;

    /// Mono samples in -1..1 at the given rate; rendered once per rate and kept.
    const std::vector<float>& Samples(int sampleRate);
    float length() const { return duration; }

private:
    std::vector<float> samples_;
    int renderedRate_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Waveform, "tone", "sweep", "noise", "square");
