// Mixer: voice bookkeeping and the stereo mix.
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace engine {

// Mixes a list of voices, kept in start order, into interleaved stereo. Play calls append voices
// while Mix sums them and moves their cursors, all under one mutex, so the list never changes in
// the middle of a mix. A voice leaves by finishing, by being stopped, or by giving up its place in
// a full list. Both play calls run MakeRoom before pushing, so the capacity reserved here is never
// exceeded and the list never reallocates.
Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {
    voices_.reserve(kVoiceCapacity);
}

void Mixer::MakeRoom() {
    if (voices_.size() < kVoiceCapacity) return;
    // Voices are kept in start order: the first effect is the oldest.
    auto oldest = std::find_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.channel == AudioChannel::Effects; });
    // Music loses its place only if no effect is left to drop.
    voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
}

Mixer::Voice Mixer::MakeVoice(std::shared_ptr<AudioClip> clip, float volume, bool loop, AudioChannel channel,
                              Owner owner) {
    Voice v;
    // Points into the clip, which the shared pointer stored next keeps alive for the voice's
    // lifetime.
    v.samples = &clip->Samples(sampleRate_);
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    v.channel = channel;
    v.owner = owner;
    return v;
}

void Mixer::PlayEffect(std::shared_ptr<AudioClip> clip, float volume, Owner owner) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    MakeRoom();
    voices_.push_back(MakeVoice(std::move(clip), volume, false, AudioChannel::Effects, owner));
}

void Mixer::PlayMusic(std::shared_ptr<AudioClip> clip, float volume, bool loop, Owner owner) {
    std::lock_guard lock(mutex_);
    // Old music goes before the null check, which is how StopMusic works, and before MakeRoom, so
    // swapping music in a full list costs no effect.
    std::erase_if(voices_, [](const Voice& v) { return v.channel == AudioChannel::Music; });
    if (!clip) return;
    MakeRoom();
    voices_.push_back(MakeVoice(std::move(clip), volume, loop, AudioChannel::Music, owner));
}

void Mixer::StopAllExcept(std::initializer_list<Owner> keep) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [keep](const Voice& v) {
        return v.owner && std::find(keep.begin(), keep.end(), v.owner) == keep.end();
    });
}

std::vector<std::string> Mixer::PlayingClips() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const Voice& v : voices_)
        if (v.channel == AudioChannel::Music) paths.push_back(v.clip->path());
    for (const Voice& v : voices_)
        if (v.channel == AudioChannel::Effects) paths.push_back(v.clip->path());
    return paths;
}

void Mixer::StopMusic() {
    PlayMusic(nullptr);
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::SetMuted(AudioChannel channel, bool muted) {
    std::lock_guard lock(mutex_);
    muted_[static_cast<std::size_t>(channel)] = muted;
}

bool Mixer::muted(AudioChannel channel) const {
    std::lock_guard lock(mutex_);
    return muted_[static_cast<std::size_t>(channel)];
}

void Mixer::SetVolume(AudioChannel channel, float volume) {
    std::lock_guard lock(mutex_);
    volume_[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
}

int Mixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto c = static_cast<std::size_t>(v.channel);
        // A zero gain still lets the cursor advance below, which keeps muted voices in time.
        const float gain = muted_[c] ? 0.0f : v.volume * volume_[c];
        const std::vector<float>& s = *v.samples;
        for (int i = 0; i < frames && !s.empty(); ++i) {
            if (v.cursor >= s.size()) {
                // A looping clip of 3 samples asked for 4 frames gives samples 0, 1, 2, 0.
                if (!v.loop) break;
                v.cursor = 0;
            }
            const float sample = s[v.cursor++] * gain;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
        }
    }
    // A looping voice may rest at its end here; the next Mix rewinds it.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.cursor >= v.samples->size(); });
    // Clamps the finished sum, not each voice: 0.8 + 0.7 comes out as 1.0.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
