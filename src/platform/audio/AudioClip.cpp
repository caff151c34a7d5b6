// AudioClip: synthesis of the procedural waveforms.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Turns a few content fields into a finished mono waveform, computed in memory instead of loaded.
// Fields binds the parameters to their content names; Samples renders them on first request and
// keeps the result for one rate at a time. A kept render does not pick up later field changes.
void AudioClip::Fields(FieldVisitor& v) {
    v("wave", wave);
    v("frequency", frequency);
    v("endFrequency", endFrequency);
    v("duration", duration);
    v("volume", volume);
    v("attack", attack);
    v("release", release);
}

const std::vector<float>& AudioClip::Samples(int sampleRate) {
    if (renderedRate_ == sampleRate && !samples_.empty()) return samples_;
    renderedRate_ = sampleRate;
    // A negative duration counts as zero and gives no samples; 0.25 s at 44100 Hz gives 11025.
    const auto count = static_cast<std::size_t>(std::max(0.0f, duration) * static_cast<float>(sampleRate));
    samples_.assign(count, 0.0f);
    double phase = 0;
    std::uint32_t noise = 0x9E3779B9u;  // fixed seed: a clip sounds the same every run
    const float rate = static_cast<float>(sampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float freq =
            wave == Waveform::Sweep ? frequency + (endFrequency - frequency) * progress : frequency;
        // Summing cycle fractions keeps a sweep free of jumps while its frequency moves; 441 Hz at
        // 44100 Hz adds 0.01 per sample.
        phase += freq / rate;
        phase -= std::floor(phase);
        float s = 0;
        switch (wave) {
            case Waveform::Tone:
            case Waveform::Sweep:
                s = static_cast<float>(std::sin(phase * 2.0 * 3.14159265358979));
                break;
            case Waveform::Square:
                s = phase < 0.5 ? 1.0f : -1.0f;
                break;
            case Waveform::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Dividing by 2^31 maps the state to 0..2; subtracting 1 centres it on zero.
                s = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                break;
        }
        float envelope = 1.0f;
        if (attack > 0 && t < attack) envelope = t / attack;
        const float left = static_cast<float>(count - 1 - i) / rate;  // the last sample is silent
        // Where attack and release overlap, the lower gain wins.
        if (release > 0 && left < release) envelope = std::min(envelope, std::max(0.0f, left / release));
        samples_[i] = s * envelope * volume;
    }
    return samples_;
}

}  // namespace engine
