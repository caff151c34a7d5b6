// Audio tests: procedural clips, the mixer's channels and mute without a device, and the dummy device.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "support/Harness.h"

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::Mixer;

// The clip gets no name, so it appears as an empty string in PlayingClips. The volume of 0.5 is
// the ceiling for the peaks measured below, where more than 0.3 counts as clearly audible.
std::shared_ptr<AudioClip> Clip(engine::Waveform wave, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->wave = wave;
    clip->duration = seconds;
    clip->volume = 0.5f;
    return clip;
}

// Measuring also moves time on: each call mixes the given frames, and voices advance or end. At
// 8000 Hz, 400 frames are 0.05 seconds.
float Peak(Mixer& mixer, int frames) {
    // Two floats per frame, one for each stereo side.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(AudioClipTest, EveryWaveformHasItsLengthEnvelopeAndVolume) {
    for (auto wave : {engine::Waveform::Tone, engine::Waveform::Sweep, engine::Waveform::Noise,
                      engine::Waveform::Square}) {
        auto clip = Clip(wave, 0.25f);
        const auto& s = clip->Samples(8000);
        // 0.25 seconds at 8000 samples per second make 2000. The size is asserted before the first
        // and last samples are read.
        ASSERT_EQ(s.size(), 2000u);
        EXPECT_NEAR(s.front(), 0.0f, 1e-6);  // attack starts from silence
        EXPECT_NEAR(s.back(), 0.0f, 1e-6);   // release ends in silence
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f);
        // The small allowance is for float rounding at the full volume.
        EXPECT_LE(peak, 0.5f + 1e-6);
    }
}

// The effect lasts 800 frames and the music 400. The steps below are chosen around these lengths.
TEST(MixerTest, EffectsEndMusicLoopsAndMuteSilencesOnlyItsChannel) {
    Mixer mixer(8000);
    mixer.PlayEffect(Clip(engine::Waveform::Square, 0.1f));
    mixer.PlayMusic(Clip(engine::Waveform::Square, 0.05f));
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    mixer.SetMuted(AudioChannel::Music, true);
    // Only half of the effect has been mixed at this point, and the music is muted, so the sound
    // can come from the effect alone.
    EXPECT_GT(Peak(mixer, 400), 0.3f);  // the effect still sounds
    Peak(mixer, 800);                   // the effect has ended
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    // Exactly zero, not just quiet: nothing else is playing.
    EXPECT_EQ(Peak(mixer, 400), 0.0f);  // muted music keeps running silently
    mixer.SetMuted(AudioChannel::Music, false);
    // 1600 frames have been mixed by the end of this call, four times the length of the music
    // clip, so anything heard here comes from a repeat.
    EXPECT_GT(Peak(mixer, 400), 0.3f);  // and loops
    mixer.StopMusic();
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(MixerTest, AFullVoiceListGivesTheOldestEffectsPlaceToTheNewOneAndKeepsTheMusic) {
    Mixer mixer(8000);
    mixer.PlayMusic(Clip(engine::Waveform::Square, 0.05f));
    // Nothing mixes in between, as headless: every voice would live on.
    for (std::size_t i = 0; i < Mixer::kVoiceCapacity + 10; ++i)
        mixer.PlayEffect(Clip(engine::Waveform::Square, 0.01f), 0.0f);
    // One song and kVoiceCapacity + 10 effects were started, 11 more than fit, yet the count stops
    // at the capacity.
    EXPECT_EQ(mixer.ActiveVoices(), static_cast<int>(Mixer::kVoiceCapacity));
    // The new song takes the place of the old one, so the number of voices does not change.
    mixer.PlayMusic(Clip(engine::Waveform::Square, 0.05f));  // a new song over a full list
    EXPECT_EQ(mixer.ActiveVoices(), static_cast<int>(Mixer::kVoiceCapacity));
    // The effects last 0.01 seconds, or 80 frames, so 400 frames are more than enough to end them.
    Peak(mixer, 400);  // every effect ends
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    // The one voice left is audible after all effects have run out, so it is the music, which was
    // never pushed out.
    EXPECT_GT(Peak(mixer, 400), 0.3f);
}

TEST(AudioSystemTest, SourcePlaysFromContentAndTheDummyDeviceRuns) {
    test::Harness harness({.registerTypes = engine::RegisterAudioTypes});
    auto& audio = harness.engine().System<engine::AudioSystem>();
    EXPECT_TRUE(audio.OpenDevice());
    EXPECT_TRUE(audio.deviceOpen());
    harness.LoadScene("audio_Source");
    // The scene's source plays on load. The test itself starts nothing.
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"audio_blip"}));
    EXPECT_EQ(audio.mixer().ActiveVoices(), 1);
    engine::Audio::SetMuted(AudioChannel::Effects, true);
    EXPECT_TRUE(engine::Audio::IsMuted(AudioChannel::Effects));
    audio.CloseDevice();
}

// Sounds belong to the object passed when they start. The test sets up one owner that is unloaded,
// one that is kept, and one sound without an owner.
TEST(AudioSystemTest, AnUnloadedSceneTakesItsSoundsWithItWhileKeptAndUnownedOnesPlayOn) {
    test::Harness harness({.registerTypes = engine::RegisterAudioTypes});
    auto& mixer = harness.engine().System<engine::AudioSystem>().mixer();
    harness.LoadScene("audio_Source");  // its speaker plays the blip on enable
    engine::SceneObject* speaker = harness.Find("Speaker");
    engine::SceneObject* jukebox = harness.engine().CreateObject("Jukebox");
    // The kept object is the owner of the music, so the music must survive the scene load.
    harness.engine().KeepAcrossLoads(jukebox);
    engine::Audio::PlayMusic(Clip(engine::Waveform::Square, 0.05f), 1.0f, jukebox);
    engine::Audio::PlayEffect(Clip(engine::Waveform::Square, 0.05f), 1.0f, speaker);
    engine::Audio::PlayEffect(Clip(engine::Waveform::Square, 0.05f));
    // The speaker's blip, the jukebox's music, the speaker's extra effect and the effect without
    // an owner.
    ASSERT_EQ(mixer.ActiveVoices(), 4);

    harness.LoadScene("audio_Source");  // the old speaker's two sounds end; the new one blips
    // 4 - 2 + 1 = 3. No audio is mixed in this test, so a voice can disappear only because its
    // owner did.
    EXPECT_EQ(mixer.ActiveVoices(), 3);
    EXPECT_EQ(mixer.PlayingClips(), (std::vector<std::string>{"", "", "audio_blip"}));

    // Music a scene started goes too, whoever started it before.
    engine::Audio::PlayMusic(Clip(engine::Waveform::Square, 0.05f), 1.0f, harness.Find("Speaker"));
    harness.LoadScene("audio_Source");
    // The song now belonged to the scene's speaker and ended with it, as did that speaker's blip.
    // The effect without an owner is still there, followed by the blip of the newest speaker.
    EXPECT_EQ(mixer.PlayingClips(), (std::vector<std::string>{"", "audio_blip"}));
}

TEST(AudioSystemTest, ThePlayListKeepsTheNewestPlaysWithoutGrowingPastItsCapacity) {
    test::Harness harness({.registerTypes = engine::RegisterAudioTypes});
    auto& audio = harness.engine().System<engine::AudioSystem>();
    constexpr std::size_t cap = engine::AudioSystem::kPlayedCapacity;
    audio.RecordPlay("first");
    // Read after the first play, so memory reserved at that point is already included.
    const std::size_t capacity = audio.played().capacity();
    for (std::size_t i = 1; i <= cap; ++i) audio.RecordPlay("clip " + std::to_string(i));
    // When the list is full, its oldest quarter is dropped before the new name is added. With a
    // capacity of 8, "first" and "clip 1" would go, leaving clips 2 to 8: 8 - 2 + 1 = 7.
    EXPECT_EQ(audio.played().size(), cap - cap / 4 + 1);
    // An unchanged capacity means that the list never had to allocate again.
    EXPECT_EQ(audio.played().capacity(), capacity);
    EXPECT_EQ(audio.played().front(), "clip " + std::to_string(cap / 4));
    EXPECT_EQ(audio.played().back(), "clip " + std::to_string(cap));
}

}  // namespace
