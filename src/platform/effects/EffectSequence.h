// EffectSequence: typed steps from content played in order; waits run on the sequence's clock (game or
// real time). The per-engine EffectSystem resumes runs in the Effects phase and keeps the play log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/effects/EffectServices.h"
#include "platform/effects/EffectStep.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace engine {

class EffectSequence : public Component {
public:
    std::vector<EffectStep> steps;
    bool realTime = false;      // waits count real seconds (a sequence played at time scale 0 still runs)
    bool playOnEnable = false;  // scene music and ambience start with their object

    void Fields(FieldVisitor& v) override {
        v("steps", steps);
        v("realTime", realTime);
        v("playOnEnable", playOnEnable);
    }
    void Methods(MethodTable& m) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Runs every step up to the first wait inside the call; a play while playing starts a new run.
    void Play();
    /// Drops the remaining steps; what earlier steps spawned carries on.
    void Stop();
    bool IsPlaying() const { return playing_; }

    /// Sets the number every floating-text step of this sequence shows on its next play; the steps keep
    /// their strings, so a short number allocates nothing.
    void SetFloatingText(std::string_view value);
    /// The first step of a type, or null.
    EffectStep* FindStep(EffectStepType type);

    /// Continues a run whose wait has ended (the effect system calls it).
    void Resume();
    double resumeAt() const { return resumeAt_; }

private:
    void RunSteps();
    void Execute(EffectStep& step);
    double Now() const;

    bool playing_ = false;
    std::size_t next_ = 0;
    double resumeAt_ = 0;
    std::uint64_t run_ = 0;
};

struct EffectLogEntry {
    std::string sequence;  // the sequence object's name
    std::string step;      // "Play" or a step type name
    double time = 0;       // game seconds
    double realTime = 0;   // real seconds
    std::string detail;    // clip, text, target, method or scene
};

class EffectSystem final : public EngineSystem {
public:
    explicit EffectSystem(Engine& engine);

    /// The sinks for audio, haptics, camera and floating text; wired by the game at start-up.
    EffectServices services;

    /// The log keeps at most this many entries; a full log drops its oldest quarter.
    static constexpr std::size_t kLogCapacity = 16384;

    const std::vector<EffectLogEntry>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    void Record(EffectLogEntry entry);
    void Schedule(EffectSequence& sequence);

private:
    void Step();
    Engine& engine_;
    std::vector<Ref<EffectSequence>> running_;
    std::vector<Ref<EffectSequence>> resuming_;
    std::vector<EffectLogEntry> log_;
};

}  // namespace engine
