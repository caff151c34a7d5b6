// ParticleEmitter: CPU particles emitted by bursts or a rate, with colour and size over life; simulated
// headless in the Effects phase and read by a renderer as billboards.
#pragma once

#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"

namespace engine {

/// Live particles one emitter may hold: far past any effect, few enough to draw.
inline constexpr double kMaxParticles = 100000;

struct ParticleBurst {
    float time = 0;  // seconds after Play
    int count = 10;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("count", count, Between(0, kMaxParticles));
    }
};

/// One live particle, in world space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 1;      // current, after size over life
    Color color;         // current, after colour over life
    bool fresh = false;  // emitted by Play outside the step: not aged until the next one
};

class ParticleEmitter : public Component {
public:
    float duration = 1;  // seconds of emission per play
    bool loop = false;
    bool playOnEnable = true;
    float rate = 0;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float lifetime = 1;
    float speed = 5;
    float spreadAngle = 25;  // degrees around the local +z axis
    float shapeRadius = 0;   // particles start inside a sphere of this radius
    float gravity = 0;       // multiplies -9.81 m/s^2 on y
    float size = 1;
    AnimationCurve sizeOverLife;  // multiplier over normalized age; none means constant
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    int maxParticles = 1000;
    bool realTime = false;

    void Fields(FieldVisitor& v) override;
    void Create() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Starts emitting from the start of the duration, on this emitter and its child emitters.
    void Play();
    /// Ends emission here and on child emitters; live particles finish their lives.
    void Stop();
    /// Emitting, or stopped by the end of its duration with particles still alive; false right after Stop.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Live particles remain.
    bool HasLiveParticles() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    /// Emits a number of particles at once.
    void Emit(int count);

    /// One simulation step (the particle system calls it).
    void Simulate(float gameDt, float realDt);

private:
    void PlaySelf();
    void StopSelf();
    void Spawn(bool fresh = false);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float emitTime_ = 0;
    float rateCarry_ = 0;
    std::size_t nextBurst_ = 0;
    bool justStarted_ = false;
};

/// Per-engine list of emitters, simulated in the Effects phase; the renderer reads ForEachEmitter.
class ParticleSystem final : public EngineSystem {
public:
    explicit ParticleSystem(Engine& engine);
    void Add(ParticleEmitter& emitter) { emitters_.emplace_back(&emitter); }
    /// Calls visit(ParticleEmitter&) on each live emitter, active or not, without building a list.
    template <class F>
    void ForEachEmitter(F&& visit) const {
        for (const Ref<ParticleEmitter>& e : emitters_)
            if (ParticleEmitter* p = e.get()) visit(*p);
    }

private:
    void Step();
    Engine& engine_;
    std::vector<Ref<ParticleEmitter>> emitters_;
    std::vector<Ref<ParticleEmitter>> stepping_;  // the frame's copy, kept so a step allocates nothing
};

}  // namespace engine
