// AudioSystem: the per-engine mixer and SDL output device, the Audio facade and AudioSource.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace engine {

/// A sound started by an object of a loaded scene ends when that scene is unloaded; sounds of
/// objects kept across loads, and those started by nobody, play on.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    /// Opens the output device; when none opens, retries the dummy driver with a warning. Returns
    /// false only when even that fails (the mixer still runs, silently).
    bool OpenDevice();
    void CloseDevice();
    bool deviceOpen() const { return device_ != 0; }
    const std::string& driver() const { return driver_; }

    Mixer& mixer() { return mixer_; }
    /// Names of the clips played, in order (for tests); the newest kPlayedCapacity at most.
    const std::vector<std::string>& played() const { return played_; }
    void RecordPlay(const std::string& name);
    static constexpr std::size_t kPlayedCapacity = 4096;

private:
    Mixer mixer_;
    std::uint32_t device_ = 0;
    std::string driver_;
    std::vector<std::string> played_;
};

/// Static access to the running engine's audio, for gameplay and effect sequences.
class Audio {
public:
    /// Plays a clip on the effects channel; `source` is the object that started it, if any.
    static void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f,
                           const SceneObject* source = nullptr);
    /// Plays a clip as the looping music; it stops with the scene of `source`.
    static void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f,
                          const SceneObject* source = nullptr);
    static void StopMusic();
    static void SetMuted(AudioChannel channel, bool muted);
    static bool IsMuted(AudioChannel channel);
};

/// {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/shot"}, "channel": "effects",
///  "volume": 1, "loop": false, "playOnEnable": false}}.
class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    AudioChannel channel = AudioChannel::Effects;
    float volume = 1.0f;
    bool loop = false;
    bool playOnEnable = false;

    void Fields(FieldVisitor& v) override;
    void Methods(MethodTable& m) override;
    void OnEnable() override;
    void Play();
};

/// Registers AudioClip and AudioSource.
void RegisterAudioTypes(Registry& registry);

}  // namespace engine
