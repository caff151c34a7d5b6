// Tween: a value driven from its start to an end over time with easing, delay and loops; Sequence, a
// timeline of tweens, intervals and callbacks. Both are run by the per-engine TweenSystem.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Ease.h"

namespace engine {

class Engine;
class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(Engine& engine, float duration);
    virtual ~Tween() = default;

    /// No ease set means out-quad.
    TweenPtr SetEase(Ease ease);
    /// Eases by a curve over [0, 1].
    TweenPtr SetEase(AnimationCurve curve);
    TweenPtr SetDelay(float seconds);
    /// Plays the tween `loops` times in all (-1: without end).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on real time (ignores the time scale) when set.
    TweenPtr SetUpdate(bool realTime);
    /// The end value is added to the start value taken when the tween begins.
    TweenPtr SetRelative(bool relative = true);
    TweenPtr OnComplete(std::function<void()> callback);
    /// Names the tween's target for Kill and makes the tween die with it.
    TweenPtr SetTarget(const Object* target);

    /// Stops the tween; with complete it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    /// Still scheduled: neither completed, killed nor dropped with its target.
    bool IsActive() const { return !done_; }
    bool IsComplete() const { return completed_; }
    bool relative() const { return relative_; }
    float duration() const { return duration_; }
    const void* target() const { return key_; }

    // For building tweens: what runs at the start (after the delay) and at each update.
    std::function<void(Tween&)> onBegin;
    std::function<void(float eased)> onApply;

protected:
    friend class TweenSystem;
    friend class Sequence;

    /// Puts the body at a fraction of one loop; sequences position their children here.
    virtual void ApplyAt(float fraction, int loopIndex);
    virtual bool DefaultLinear() const { return false; }
    float Eased(float fraction) const;
    /// Seconds from the start, delay included, to the end of the last loop (infinite when endless).
    float TotalDuration() const;
    /// Moves to a time since the start (delay included); true once the end is reached.
    bool Seek(float time);
    bool OwnerAlive() const { return !hasOwner_ || HandleTable::IsAlive(owner_); }
    void Finish(bool runCallback);

    Engine& engine_;
    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::optional<Ease> ease_;
    std::optional<AnimationCurve> curve_;
    bool realTime_ = false;
    bool relative_ = false;
    std::function<void()> onComplete_;
    const void* key_ = nullptr;
    Handle owner_;
    bool hasOwner_ = false;

    float elapsed_ = 0;
    bool firstUpdate_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool done_ = false;
    Sequence* parent_ = nullptr;
};

class Sequence final : public Tween {
public:
    explicit Sequence(Engine& engine) : Tween(engine, 0) {}

    /// Adds a tween after everything so far.
    SequencePtr Append(const TweenPtr& tween);
    /// Adds a tween that starts with the last appended one.
    SequencePtr Join(const TweenPtr& tween);
    /// Adds a tween at a time from the sequence's start.
    SequencePtr Insert(float at, const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> callback);

private:
    struct Item {
        float at = 0;
        TweenPtr tween;
        std::function<void()> callback;
    };
    void Add(float at, const TweenPtr& tween);
    void ApplyAt(float fraction, int loopIndex) override;
    bool DefaultLinear() const override { return true; }
    void Position(float position, bool fireCallbacks);
    SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

    std::vector<Item> items_;
    float cursor_ = 0;
    float lastStart_ = 0;
    float lastPosition_ = -1;
    int lastLoop_ = 0;
};

}  // namespace engine
