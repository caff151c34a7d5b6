// EffectSequence runs, their steps, the effect system's resume pass and the play log.
#include "platform/effects/EffectSequence.h"

#include <algorithm>

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace engine {

// Runs lists of effect steps and logs what they did. Play runs steps at once until a Wait, then
// leaves the sequence with the effect system, whose pass in the Effects phase calls Resume until
// the wait is over. Execute sends each step to a service callback, a particle emitter, a tween, a
// scene object or the engine. The run counter ties these together: Play and Stop both raise it, so
// a loop still on the stack can tell that its run has ended.
const char* EffectStepName(EffectStepType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < EnumNames<EffectStepType>::kNames.size() ? EnumNames<EffectStepType>::kNames[i] : "?";
}

// Rejects a step at load time when it lacks what its type needs. References can still go null
// later, so Execute tests targets and emitters again.
void FieldCodec<EffectStep>::Read(const Json& j, EffectStep& v, LoadContext& c) {
    if (!j.is_object() || !j.contains("type")) c.Fail("an effect step needs a \"type\"");
    // Fields load first because the checks below depend on the type and values read here.
    LoadFields(v, j, c);
    auto require = [&](bool ok, const char* field, const char* what) {
        if (!ok)
            c.Fail(std::string("a ") + EffectStepName(v.type) + " step needs " + what + " (\"" + field +
                   "\")");
    };
    switch (v.type) {
        case EffectStepType::Sound:
        case EffectStepType::Music:
            require(!v.clip.empty(), "clip", "a clip name");
            break;
        case EffectStepType::PlayParticles:
        case EffectStepType::StopParticles:
            require(v.particles.get() != nullptr, "particles", "a particle emitter");
            break;
        case EffectStepType::Motion:
        case EffectStepType::SetActive:
            require(v.target.get() != nullptr, "target", "a target object");
            break;
        case EffectStepType::Call:
            require(v.method.binding.method != nullptr, "method", "a method binding");
            break;
        case EffectStepType::LoadScene:
            require(!v.scene.empty(), "scene", "a scene name");
            break;
        // The remaining types load without a required field; a FloatingText step with no target,
        // for instance, appears at the sequence's own object.
        default:
            break;
    }
}

void EffectSequence::Methods(MethodTable& m) {
    m("Play", &EffectSequence::Play);
    m("Stop", &EffectSequence::Stop);
}

void EffectSequence::OnEnable() {
    if (playOnEnable) Play();
}

void EffectSequence::OnDisable() {
    Stop();
}

// Waits are both set and tested on this clock, so realTime should not change while one is pending.
double EffectSequence::Now() const {
    const TimeState& t = object().engine().time();
    return realTime ? t.realtime : t.time;
}

// Restarts from the first step even when already playing. Steps before the first Wait have run by
// the time this returns, and a sequence that finishes in that stretch is never scheduled.
void EffectSequence::Play() {
    EffectSystem& system = object().engine().System<EffectSystem>();
    const TimeState& t = object().engine().time();
    system.Record({object().name(), "Play", t.time, t.realtime, {}});
    ++run_;
    playing_ = true;
    next_ = 0;
    RunSteps();
    if (playing_) system.Schedule(*this);
}

// Leaves the sequence in the system's running list; the next pass removes it. Tweens and sounds
// already started are not touched here.
void EffectSequence::Stop() {
    playing_ = false;
    ++run_;
}

void EffectSequence::Resume() {
    if (playing_ && Now() >= resumeAt_) RunSteps();
}

// Sets the override on every FloatingText step. An empty value brings back the step's own text,
// since Execute picks the value only when it is not empty.
void EffectSequence::SetFloatingText(std::string_view value) {
    for (EffectStep& s : steps)
        if (s.type == EffectStepType::FloatingText) s.value.assign(value);
}

// Returns the first match or null. The pointer goes into the steps vector, so it is valid only
// until that vector is resized.
EffectStep* EffectSequence::FindStep(EffectStepType type) {
    for (EffectStep& s : steps)
        if (s.type == type) return &s;
    return nullptr;
}

void EffectSequence::RunSteps() {
    // Remembers which run this loop serves. If a step in run 5 calls Play, run_ becomes 6 and an
    // inner loop starts from step 0; on return the outer loop still holds 5 and quits, leaving
    // next_ to the new run. Testing playing_ alone would miss this, as it is true again.
    const std::uint64_t run = run_;
    while (next_ < steps.size()) {
        // The index moves on before the step runs, so a resumed run continues after its Wait.
        EffectStep& step = steps[next_++];
        Execute(step);
        // A step may stop, restart, deactivate or destroy this sequence.
        if (!IsAlive() || run != run_ || !playing_) return;
        if (step.type == EffectStepType::Wait) {
            // Counts from the present time, not from when the previous wait was due: a 0.5 s wait
            // due at 2.5 but resumed at 2.52 puts the next 0.5 s wait at 3.02. Even a wait of zero
            // leaves the remaining steps to a later Resume.
            resumeAt_ = Now() + step.seconds;
            return;
        }
    }
    playing_ = false;
}

// Carries out one step and logs it with the times at which it began. A service that is not set is
// skipped, yet the step is still logged, so the log shows the sequence's course without any
// outputs attached.
void EffectSequence::Execute(EffectStep& step) {
    Engine& engine = object().engine();
    EffectSystem& system = engine.System<EffectSystem>();
    const EffectServices& out = system.services;
    EffectLogEntry entry{
        object().name(), EffectStepName(step.type), engine.time().time, engine.time().realtime, {}};
    switch (step.type) {
        case EffectStepType::Sound:
            entry.detail = step.clip;
            if (out.playSound) out.playSound(step.clip, step.volume, object());
            break;
        case EffectStepType::Music:
            entry.detail = step.clip;
            if (out.playMusic) out.playMusic(step.clip, step.volume, object());
            break;
        case EffectStepType::MuteChannel:
        case EffectStepType::UnmuteChannel:
            entry.detail = step.channel == AudioChannel::Music ? "Music" : "Effects";
            if (out.setChannelMuted)
                out.setChannelMuted(step.channel, step.type == EffectStepType::MuteChannel);
            break;
        case EffectStepType::AllowVibration:
        case EffectStepType::StopVibration:
            if (out.setVibrationAllowed) out.setVibrationAllowed(step.type == EffectStepType::AllowVibration);
            break;
        case EffectStepType::Vibrate:
            if (out.vibrate) out.vibrate(step.duration, step.strength);
            break;
        case EffectStepType::PlayParticles:
        case EffectStepType::StopParticles:
            if (ParticleEmitter* p = step.particles.get()) {
                entry.detail = p->object().name();
                if (step.type == EffectStepType::PlayParticles)
                    p->Play();
                else
                    p->Stop();
            }
            break;
        case EffectStepType::CameraShake:
            if (out.shakeCamera) out.shakeCamera(step.duration, step.strength);
            break;
        case EffectStepType::CameraZoom:
            if (out.zoomCamera) out.zoomCamera(step.fieldOfView, step.duration);
            break;
        case EffectStepType::FloatingText: {
            SceneObject* at = step.target.get() ? step.target.get() : &object();
            // The offset is added along world axes and does not turn with the target.
            FloatingText text{step.value.empty() ? std::string_view(step.text) : std::string_view(step.value),
                              at->transform().position() + step.offset, step.color, step.duration};
            entry.detail = text.text;
            if (out.showFloatingText) out.showFloatingText(text);
            break;
        }
        case EffectStepType::Motion:
            if (SceneObject* target = step.target.get()) {
                entry.detail = target->name();
                TweenPtr tween;
                switch (step.motion) {
                    case MotionKind::Position:
                        tween = Tweens::Move(*target, step.to, step.duration);
                        break;
                    case MotionKind::LocalPosition:
                        tween = Tweens::LocalMove(*target, step.to, step.duration);
                        break;
                    case MotionKind::Scale:
                        tween = Tweens::Scale(*target, step.to, step.duration);
                        break;
                    case MotionKind::Rotation:
                        tween = Tweens::RotateEuler(*target, step.to, step.duration);
                        break;
                    case MotionKind::Spin:
                        tween = Tweens::Spin(*target, step.to, step.duration);
                        break;
                }
                // The tween runs on the same choice of clock as the waits. The sequence does not
                // wait for it; a pause needs its own Wait step.
                tween->SetEase(step.ease)->SetRelative(step.relative)->SetUpdate(realTime);
            }
            break;
        case EffectStepType::SetActive:
            if (SceneObject* target = step.target.get()) {
                entry.detail = target->name();
                // Logged before acting, because activating an object can start other sequences
                // whose entries would otherwise come first. Call and LoadScene keep the same
                // order, and all three return early to avoid a second entry.
                system.Record(entry);
                target->SetActive(step.active);
                return;
            }
            break;
        case EffectStepType::Call:
            if (step.method.binding.method) entry.detail = step.method.binding.method->name;
            system.Record(entry);
            step.method.binding.Call();
            return;
        case EffectStepType::LoadScene:
            entry.detail = step.scene;
            system.Record(entry);
            engine.LoadScene(step.scene);
            return;
        case EffectStepType::Wait:
            break;
    }
    system.Record(std::move(entry));
}

EffectSystem::EffectSystem(Engine& engine) : engine_(engine) {
    engine_.OnPhase(FramePhase::Effects, [this] { Step(); });
}

void EffectSystem::Record(EffectLogEntry entry) {
    // Bounded and reserved once, so a long session neither grows it without end nor reallocates it
    // while effects play.
    if (log_.capacity() < kLogCapacity) log_.reserve(kLogCapacity);
    // Drops the oldest quarter in one go, so the remaining entries are not shifted on every
    // record. With a capacity of 1000, 250 entries would go and the next 250 would be added
    // without any shift.
    if (log_.size() == kLogCapacity)
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(kLogCapacity / 4));
    log_.push_back(std::move(entry));
}

// Keeps one entry per sequence, so a restart during a wait does not get it resumed twice in a
// pass.
void EffectSystem::Schedule(EffectSequence& sequence) {
    for (const Ref<EffectSequence>& s : running_)
        if (s.get() == &sequence) return;
    running_.emplace_back(&sequence);
}

void EffectSystem::Step() {
    // Destroyed sequences read null here and their remaining steps are dropped.
    std::erase_if(running_, [](const Ref<EffectSequence>& s) { return !s.get() || !s->IsPlaying(); });
    // A resumed sequence may play others; walk a copy kept in a reused buffer.
    resuming_.assign(running_.begin(), running_.end());
    // Each reference is read again at its turn, since an earlier sequence may have destroyed this
    // one; Resume itself skips one that was stopped. Sequences first scheduled during the walk are
    // not in the copy and wait for the next pass.
    for (const Ref<EffectSequence>& ref : resuming_)
        if (EffectSequence* s = ref.get()) s->Resume();
    resuming_.clear();
}

}  // namespace engine
