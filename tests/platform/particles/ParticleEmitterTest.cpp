// Particle emitters: a burst starting and ending, rate emission, Stop, playOnEnable and child emitters.
#include <gtest/gtest.h>

#include "platform/particles/ParticleEmitter.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

using engine::ParticleEmitter;

namespace {

// Takes an emitter through playing, emitting and dying out, and counts live particles after whole
// frames. The fixture stops the emitter that adding the component has started, gives it a short
// burst and a half-second life, and runs one frame before the test body. Tests then call Play,
// step the harness and read the particle list next to isEmitting and isPlaying, which can differ
// while old particles finish.
class ParticleEmitterTest : public testing::Test {
protected:
    ParticleEmitterTest() {
        engine::Time::ResetTimeScale();
        object = harness.engine().CreateObject("sparks");
        emitter = object->AddComponent<ParticleEmitter>();
        emitter->Stop();  // playOnEnable already started it
        emitter->bursts = {{0, 12}};
        emitter->lifetime = 0.5f;
        emitter->duration = 0.25f;
        emitter->startColor = {1, 0, 0, 1};
        emitter->endColor = {1, 0, 0, 0};
        emitter->sizeOverLife = engine::AnimationCurve::Linear(0, 1, 1, 0);
        harness.Frame();
    }
    test::Harness harness;
    engine::SceneObject* object = nullptr;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, BurstStartsOnPlayAndEndsWhenItsParticlesDie) {
    EXPECT_EQ(emitter->particleCount(), 0u);
    emitter->Play();
    harness.Frame();
    EXPECT_EQ(emitter->particleCount(), 12u);
    EXPECT_TRUE(emitter->isPlaying());
    // The frame of the burst adds no age, so after 16 more the age is 0.25 of 0.5 s and both alpha
    // and size have fallen from 1 to 0.5.
    harness.Frames(16);  // a quarter second: half their life
    ASSERT_EQ(emitter->particleCount(), 12u);
    const engine::Particle& p = emitter->particles().front();
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 0.5f, 1e-4f);
    EXPECT_GT(glm::length(p.position), 1.0f);  // moving at 5 units per second
    EXPECT_FALSE(emitter->isEmitting());       // the 0.25 s duration is over
    EXPECT_TRUE(emitter->isPlaying());
    harness.Frames(16);
    EXPECT_EQ(emitter->particleCount(), 0u);
    EXPECT_FALSE(emitter->isPlaying());
}

TEST_F(ParticleEmitterTest, RateEmitsPerSecondAndStopLetsLiveParticlesFinish) {
    emitter->bursts.clear();
    emitter->rate = 64;
    emitter->duration = 10;
    emitter->Play();
    // This first frame emits nothing; the next 16 add 64 / 64 = 1 particle each, which makes 16.
    harness.Frame();
    harness.Frames(16);
    EXPECT_EQ(emitter->particleCount(), 16u);
    emitter->Stop();
    // Stop ends isPlaying at once even with 16 particles alive, whereas an emitter that runs out
    // by itself keeps it true until the last one dies.
    EXPECT_FALSE(emitter->isPlaying());
    harness.Frame();
    EXPECT_EQ(emitter->particleCount(), 16u);
    // With the frame above this makes 33 frames since Stop, and a life of 0.5 s lasts 32, so even
    // the youngest particle is gone.
    harness.Frames(32);
    EXPECT_EQ(emitter->particleCount(), 0u);
}

TEST_F(ParticleEmitterTest, PlayAndStopReachChildEmittersAndEnablingRestartsThem) {
    engine::SceneObject* child = harness.engine().CreateObject("child");
    child->transform().SetParent(&object->transform());
    auto* inner = child->AddComponent<ParticleEmitter>();
    inner->Stop();
    inner->bursts = {{0, 3}};
    emitter->Play();
    EXPECT_TRUE(inner->isPlaying());
    harness.Frame();
    EXPECT_EQ(inner->particleCount(), 3u);
    emitter->Stop();
    EXPECT_FALSE(inner->isEmitting());

    object->SetActive(false);
    // Deactivating drops live particles immediately, unlike Stop, so the 12 and 3 counted later
    // come from fresh bursts.
    EXPECT_EQ(emitter->particleCount(), 0u);
    object->SetActive(true);  // playOnEnable restarts both
    harness.Frame();
    EXPECT_EQ(emitter->particleCount(), 12u);
    EXPECT_EQ(inner->particleCount(), 3u);
}

}  // namespace
