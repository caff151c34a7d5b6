// AudioSystem: the SDL device with its dummy fallback, the Audio facade and AudioSource.
#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/scene/Methods.h"

namespace engine {
namespace {

// Connects the mixer to an SDL output device and lets gameplay code and scene components start
// clips. SDL runs the callback on its own thread and passes a byte count; a stereo float frame
// takes 8 bytes, so 8192 bytes ask for 1024 frames. The static Audio calls and AudioSource::Play
// look up the current engine's AudioSystem, record the clip's path, then hand the clip to the
// mixer. None of this needs an open device.
void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                   bytes / static_cast<int>(2 * sizeof(float)));
}

AudioSystem& Current() {
    return Engine::Current().System<AudioSystem>();
}

Mixer::Owner OwnerOf(const SceneObject* source) {
    return source ? source->scene() : nullptr;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) {
    // A level's music must not play on over the menu that follows it: once a new scene is in, only
    // its own sounds, the kept objects' and nobody's play on.
    engine.OnSceneActivated([this, &engine](Scene& scene) {
        mixer_.StopAllExcept({&scene, &engine.keptScene()});
    });
}

// The device must close before the members are destroyed, because the callback holds a pointer to
// mixer_.
AudioSystem::~AudioSystem() {
    CloseDevice();
}

bool AudioSystem::OpenDevice() {
    if (device_) return true;
    SDL_AudioSpec want{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = &mixer_;
    auto tryOpen = [&]() -> bool {
        SDL_AudioSpec have{};
        // The final 0 allows no format changes, so SDL converts for the hardware and the callback
        // gets the stereo floats asked for.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) return false;
        driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        // SDL opens devices paused; without this the callback would never run.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (tryOpen()) return true;
        Log::Warning(std::string("audio: no output device (") + SDL_GetError() + "), using the dummy driver");
        // SDL counts subsystem starts. Without this quit, the next start would keep the current
        // driver and ignore the hint set below.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Log::Warning(std::string("audio: cannot start (") + SDL_GetError() + "), using the dummy driver");
    }
    // The dummy driver accepts any format and consumes samples on its own thread.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (tryOpen()) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Warning(std::string("audio: even the dummy driver failed (") + SDL_GetError() + "); running silent");
    return false;
}

void AudioSystem::CloseDevice() {
    // The quit below pairs with the start of a successful open; failed attempts have already
    // undone their own.
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::RecordPlay(const std::string& name) {
    // Reserved once and bounded: every shot plays a clip, so a long session neither grows the list
    // without end nor reallocates it mid-fight.
    if (played_.capacity() < kPlayedCapacity) played_.reserve(kPlayedCapacity);
    // Dropping a quarter at once makes the shift rare: 4096 names become 3072, and the next shift
    // comes 1024 plays later.
    if (played_.size() == kPlayedCapacity)
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kPlayedCapacity / 4));
    played_.push_back(name);
}

void Audio::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, const SceneObject* source) {
    if (!clip) return;
    AudioSystem& a = Current();
    a.RecordPlay(clip->path());
    a.mixer().PlayEffect(clip, volume, OwnerOf(source));
}

void Audio::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, const SceneObject* source) {
    if (!clip) return;
    AudioSystem& a = Current();
    a.RecordPlay(clip->path());
    a.mixer().PlayMusic(clip, volume, true, OwnerOf(source));
}

void Audio::StopMusic() {
    Current().mixer().StopMusic();
}

void Audio::SetMuted(AudioChannel channel, bool muted) {
    Current().mixer().SetMuted(channel, muted);
}

bool Audio::IsMuted(AudioChannel channel) {
    return Current().mixer().muted(channel);
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("channel", channel);
    v("volume", volume);
    v("loop", loop);
    v("playOnEnable", playOnEnable);
}

void AudioSource::Methods(MethodTable& m) {
    m("Play", &AudioSource::Play);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem& a = Current();
    a.RecordPlay(clip->path());
    const Mixer::Owner owner = OwnerOf(&object());
    if (channel == AudioChannel::Music)
        a.mixer().PlayMusic(clip.shared(), volume, loop, owner);
    else
        a.mixer().PlayEffect(clip.shared(), volume, owner);
}

void RegisterAudioTypes(Registry& registry) {
    registry.AddAssetType<AudioClip>("AudioClip");
    registry.AddComponentType<AudioSource>("AudioSource");
}

}  // namespace engine
