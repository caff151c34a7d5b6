// ParticleEmitter simulation: emission timing, motion, ageing and over-life colour and size.
#include "platform/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// Particles are born, aged and removed here on the CPU. An emitter adds itself to the engine's
// ParticleSystem in Create, and that system's Step calls Simulate on emitters whose object is
// active. Play resets the emission state and fires the bursts due at time zero; Simulate then ages
// and removes particles before it emits new ones. Bursts, rate and manual Emit calls all end in
// Spawn, which enforces maxParticles. Stop only ends emission, while disabling also clears the
// live particles.
void ParticleEmitter::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("loop", loop);
    v("playOnEnable", playOnEnable);
    v("rate", rate);
    v("bursts", bursts);
    v("lifetime", lifetime);
    v("speed", speed);
    v("spreadAngle", spreadAngle);
    v("shapeRadius", shapeRadius);
    v("gravity", gravity);
    v("size", size);
    v("sizeOverLife", sizeOverLife);
    v("startColor", startColor);
    v("endColor", endColor);
    v("maxParticles", maxParticles, Between(0, kMaxParticles));
    v("realTime", realTime);
}

void ParticleEmitter::Create() {
    object().engine().System<ParticleSystem>().Add(*this);
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable) PlaySelf();
}

void ParticleEmitter::OnDisable() {
    // Switched off: nothing stays on screen and the next enable starts afresh.
    StopSelf();
    particles_.clear();
}

namespace {

// Every emitter of the object and its children (inactive ones too), depth-first, without collecting
// them: muzzle flashes play on every shot.
template <class F>
void ForEachEmitter(const SceneObject& object, F&& visit) {
    for (const auto& component : object.components())
        if (auto* emitter = dynamic_cast<ParticleEmitter*>(component.get()); emitter && emitter->IsAlive())
            visit(*emitter);
    for (const Transform* child : object.transform().children()) ForEachEmitter(child->object(), visit);
}

}  // namespace

void ParticleEmitter::Play() {
    PlaySelf();
    ForEachEmitter(object(), [this](ParticleEmitter& e) {
        // The walk starts at this object, so it meets this emitter again; without the test its
        // time-zero bursts would spawn twice.
        if (&e != this) e.PlaySelf();
    });
}

void ParticleEmitter::Stop() {
    StopSelf();
    ForEachEmitter(object(), [this](ParticleEmitter& e) {
        if (&e != this) e.StopSelf();
    });
}

// Restarts the emission clock but keeps live particles, so quick repeated plays overlap until
// maxParticles is reached.
void ParticleEmitter::PlaySelf() {
    playing_ = true;
    emitting_ = true;
    emitTime_ = 0;
    rateCarry_ = 0;
    // Bursts must be listed in ascending time: each loop over them stops at the first one not yet
    // due, which holds back everything after it.
    nextBurst_ = 0;
    // Makes the first Simulate add no time, so emission starts at exactly 0 instead of one frame
    // in.
    justStarted_ = true;
    // Bursts at the start appear at once, whichever phase work ran first this frame.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0)
        for (int i = 0, n = bursts[nextBurst_++].count; i < n; ++i) Spawn(true);
}

// Simulate does not test playing_, so particles already alive keep moving and ageing after this.
void ParticleEmitter::StopSelf() {
    playing_ = false;
    emitting_ = false;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn(bool fresh) {
    // At the cap the particle is dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    p.position =
        transform().TransformPoint(shapeRadius > 0 ? Random::InsideUnitSphere() * shapeRadius : Vec3(0));
    // A random direction inside a cone about local +z.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Drawing z instead of the angle spreads directions evenly over the cone, since equal steps in
    // z cover equal areas of a sphere. A spread of 25 gives z from about 0.906 to 1; 180 gives -1
    // to 1, the whole sphere.
    const float z = Random::Range(cosMax, 1.0f);
    const float phi = Random::Range(0.0f, 6.2831853f);
    // Gives the direction unit length, so speed alone sets the velocity; the max keeps rounding
    // from passing a negative number to sqrt.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    p.velocity = transform().TransformDirection(Vec3(r * std::cos(phi), r * std::sin(phi), z)) * speed;
    // Keeps the division of age by lifetime in Simulate away from zero.
    p.lifetime = std::max(lifetime, 1e-4f);
    p.size = size * (sizeOverLife.empty() ? 1.0f : sizeOverLife.Evaluate(0));
    p.color = startColor;
    p.fresh = fresh;
    particles_.push_back(p);
}

void ParticleEmitter::Simulate(float gameDt, float realDt) {
    const float dt = realTime ? realDt : gameDt;
    // Age and move what lives first, so particles born this step start at their birth pose.
    for (Particle& p : particles_) {
        if (p.fresh) {
            p.fresh = false;
            continue;
        }
        p.age += dt;
        p.velocity.y -= 9.81f * gravity * dt;
        p.position += p.velocity * dt;
        const float life = std::min(p.age / p.lifetime, 1.0f);
        // Size and colour are recomputed from the emitter's current fields, so changing those
        // affects live particles too; lifetime was fixed at birth.
        p.size = size * (sizeOverLife.empty() ? 1.0f : sizeOverLife.Evaluate(life));
        p.color = Color{startColor.r + (endColor.r - startColor.r) * life,
                        startColor.g + (endColor.g - startColor.g) * life,
                        startColor.b + (endColor.b - startColor.b) * life,
                        startColor.a + (endColor.a - startColor.a) * life};
    }
    // Runs before emission so that the freed places count toward maxParticles in this same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float from = emitTime_;
        emitTime_ += justStarted_ ? 0.0f : dt;
        justStarted_ = false;
        const float end = std::min(emitTime_, duration);
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) Emit(bursts[nextBurst_++].count);
        if (rate > 0) {
            // The fraction left over is carried to the next step. At rate 10 and steps of 0.25 s,
            // the carry reaches 2.5, emits 2 and keeps 0.5; the next step reaches 3.0 and emits 3.
            rateCarry_ += (end - std::min(from, duration)) * rate;
            const int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (emitTime_ >= duration) {
            // A loop of zero duration ends like a single play; wrapping it would fire its
            // time-zero bursts again every step.
            if (loop && duration > 0) {
                // Keeps the overshoot: with duration 1, a time of 1.1 wraps to 0.1 and bursts up
                // to 0.1 fire at once.
                emitTime_ -= duration;
                nextBurst_ = 0;
                while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= emitTime_)
                    Emit(bursts[nextBurst_++].count);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

ParticleSystem::ParticleSystem(Engine& engine) : engine_(engine) {
    engine_.OnPhase(FramePhase::Effects, [this] { Step(); });
}

void ParticleSystem::Step() {
    // Emitters never unregister themselves; entries whose reference has gone null are dropped
    // here.
    std::erase_if(emitters_, [](const Ref<ParticleEmitter>& e) { return e.get() == nullptr; });
    const float gameDt = static_cast<float>(engine_.time().deltaTime);
    const float realDt = static_cast<float>(engine_.time().unscaledDeltaTime);
    stepping_.assign(emitters_.begin(), emitters_.end());  // an emitter may start or end others
    for (const Ref<ParticleEmitter>& ref : stepping_)
        if (ParticleEmitter* e = ref.get(); e && e->object().activeInHierarchy()) e->Simulate(gameDt, realDt);
}

}  // namespace engine
