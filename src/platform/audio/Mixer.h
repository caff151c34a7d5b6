// Mixer: the music and effects channels, their voices and mute flags, mixed into stereo floats.
// Works without a device so tests can pull samples directly.
#pragma once

#include "platform/audio/AudioChannel.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class Mixer {
public:
    /// Voices held at once. Reserved up front, so playing never allocates; a full list gives the
    /// oldest effect's place to the new one (headless, where nothing mixes, voices never end).
    static constexpr std::size_t kVoiceCapacity = 1024;

    explicit Mixer(int sampleRate = 44100);

    /// Who started a voice (the audio system passes the starter's scene); null for nobody's.
    using Owner = const void*;

    /// Starts an effect voice; several can overlap.
    void PlayEffect(std::shared_ptr<AudioClip> clip, float volume = 1.0f, Owner owner = nullptr);
    /// Replaces the music voice; music loops until stopped.
    void PlayMusic(std::shared_ptr<AudioClip> clip, float volume = 1.0f, bool loop = true,
                   Owner owner = nullptr);
    void StopMusic();
    void StopAll();
    /// Ends every voice, music included, that an owner other than those listed started; voices of
    /// no owner play on.
    void StopAllExcept(std::initializer_list<Owner> keep);
    /// Paths of the clips still sounding (muted ones included), music first when it plays.
    std::vector<std::string> PlayingClips() const;
    /// A muted channel keeps its voices running silently, so unmuting resumes in time.
    void SetMuted(AudioChannel channel, bool muted);
    bool muted(AudioChannel channel) const;
    void SetVolume(AudioChannel channel, float volume);

    /// Adds nothing and fills `frames` stereo frames (left, right interleaved) into out.
    void Mix(float* out, int frames);
    int ActiveVoices() const;
    int sampleRate() const { return sampleRate_; }

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        const std::vector<float>* samples = nullptr;
        std::size_t cursor = 0;
        float volume = 1.0f;
        bool loop = false;
        AudioChannel channel = AudioChannel::Effects;
        Owner owner = nullptr;
    };
    Voice MakeVoice(std::shared_ptr<AudioClip> clip, float volume, bool loop, AudioChannel channel,
                    Owner owner);
    // Makes room for one more voice without growing the list (mutex held).
    void MakeRoom();

    int sampleRate_;
    mutable std::mutex mutex_;  // the device thread mixes while the game adds voices
    std::vector<Voice> voices_;
    std::array<bool, 2> muted_{};
    std::array<float, 2> volume_{1.0f, 1.0f};
};

}  // namespace engine
