// Tween and Sequence timing: delay, loops, easing, completion and nested positioning.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/TweenSystem.h"

namespace engine {

// Turns elapsed time into eased progress for a tween, and lays tweens out along a timeline for a
// sequence. TweenSystem::Step passes the accumulated time to Seek, which takes off the delay, runs
// onBegin once, and gives a loop index and fraction to ApplyAt. A plain tween then calls onApply,
// while a sequence moves its children through Position. Seek only reports the end: Finish, or
// Position for a child, marks completion and runs onComplete.
Tween::Tween(Engine& engine, float duration) : engine_(engine), duration_(std::max(duration, 0.0f)) {}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve over a named ease, so an old curve has to go for this ease to count.
    curve_.reset();
    return shared_from_this();
}
TweenPtr Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1 for endless, and 0 becomes a single play.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool realTime) {
    realTime_ = realTime;
    return shared_from_this();
}
TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const Object* target) {
    key_ = target;
    hasOwner_ = target != nullptr;
    if (target) owner_ = target->handle();
    return shared_from_this();
}

void Tween::Kill(bool complete) {
    if (done_) return;
    // Completing writes to the target, so with a dead owner the tween is only marked done and
    // onComplete stays silent.
    if (complete && OwnerAlive()) {
        Finish(true);
        return;
    }
    done_ = true;
}

float Tween::Eased(float fraction) const {
    if (curve_) return curve_->Evaluate(fraction);
    return Evaluate(ease_.value_or(DefaultLinear() ? Ease::Linear : Ease::OutQuad), fraction);
}

float Tween::TotalDuration() const {
    // An endless tween of zero duration is not infinite; it counts as one loop. With delay 0.5,
    // duration 2 and 3 loops the total is 6.5.
    if (loops_ < 0 && duration_ > 0) return std::numeric_limits<float>::infinity();
    return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

void Tween::ApplyAt(float fraction, int) {
    if (onApply) onApply(Eased(fraction));
}

bool Tween::Seek(float time) {
    if (time < delay_) return false;
    if (!started_) {
        started_ = true;
        if (onBegin) onBegin(*this);
    }
    const float active = time - delay_;
    bool end = false;
    int loop = 0;
    float fraction = 1;
    // Handled apart because the fraction below divides by the duration. The tween jumps straight
    // to the end of its last loop.
    if (duration_ <= 0) {
        end = true;
        loop = std::max(loops_, 1) - 1;
    } else if (loops_ > 0 && active >= duration_ * static_cast<float>(loops_)) {
        end = true;
        loop = loops_ - 1;
    } else {
        // With duration 2 and 5 active seconds, loop is 2 and fraction is 0.5.
        loop = static_cast<int>(std::floor(active / duration_));
        fraction = (active - static_cast<float>(loop) * duration_) / duration_;
    }
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    ApplyAt(fraction, loop);
    return end;
}

void Tween::Finish(bool runCallback) {
    // Killing with completion can come during the delay, so the start values must be captured here
    // before the end is applied.
    if (!started_) {
        started_ = true;
        if (onBegin) onBegin(*this);
    }
    const int last = std::max(loops_, 1) - 1;
    ApplyAt(loopType_ == LoopType::Yoyo && last % 2 == 1 ? 0.0f : 1.0f, last);
    completed_ = true;
    // Set before the callback, so a Kill made from inside it returns at once.
    done_ = true;
    if (runCallback && onComplete_) onComplete_();
}

// ---- Sequence

void Sequence::Add(float at, const TweenPtr& tween) {
    if (!tween) return;
    tween->parent_ = this;
    items_.push_back({at, tween, {}});
    // An endless child counts as one loop to keep the sequence finite. The length is read now, so
    // set the child's delay and loops before adding it.
    const float childTotal = tween->loops_ < 0 ? tween->delay_ + tween->duration_ : tween->TotalDuration();
    duration_ = std::max(duration_, at + childTotal);
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    // Remembered before the cursor moves, so that Join can start beside this tween. Append 1 s,
    // then Join 2 s: both start at 0 and the next Append starts at 2.
    lastStart_ = cursor_;
    Add(cursor_, tween);
    cursor_ = duration_;
    return Self();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    Add(lastStart_, tween);
    cursor_ = std::max(cursor_, duration_);
    return Self();
}

SequencePtr Sequence::Insert(float at, const TweenPtr& tween) {
    Add(std::max(at, 0.0f), tween);
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    cursor_ += std::max(seconds, 0.0f);
    duration_ = std::max(duration_, cursor_);
    return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    items_.push_back({cursor_, nullptr, std::move(callback)});
    return Self();
}

void Sequence::ApplyAt(float fraction, int loopIndex) {
    if (loopIndex != lastLoop_ && loopType_ == LoopType::Restart) {
        // A new loop rewinds every child to its start before playing forward again.
        Position(0, false);
        // Below every item time, so callbacks placed at 0 fire again in the new loop.
        lastPosition_ = -1;
    }
    lastLoop_ = loopIndex;
    Position(Eased(fraction) * duration_, true);
}

void Sequence::Position(float position, bool fireCallbacks) {
    const bool backwards = position < lastPosition_;
    const float previous = lastPosition_;
    lastPosition_ = position;
    auto visit = [&](Item& item) {
        if (item.callback) {
            // Fires only for times in (previous, position] when moving forward: a step from 0.9 to
            // 1.1 runs a callback at 1.0 once, and applying the same position again runs nothing.
            if (fireCallbacks && !backwards && item.at <= position && item.at > previous) item.callback();
            return;
        }
        Tween& child = *item.tween;
        if (!child.OwnerAlive()) return;
        // A child not yet reached stays untouched, so its onBegin captures the values left by the
        // children before it.
        if (position < item.at && !child.started_) return;
        const float childTotal = child.loops_ < 0 ? child.delay_ + child.duration_ : child.TotalDuration();
        // Holds a passed child at its end and a rewound one at its start.
        const float local = std::clamp(position - item.at, 0.0f, childTotal);
        const bool end = child.Seek(local);
        if (end && !child.completed_) {
            child.completed_ = true;
            if (child.onComplete_) child.onComplete_();
        } else if (!end) {
            // Cleared when the playhead moves back inside the child, so its onComplete can run
            // again on the next pass.
            child.completed_ = false;
        }
    };
    // Callbacks may add nothing here, but children are visited by index to stay safe.
    if (backwards)
        for (std::size_t i = items_.size(); i-- > 0;) visit(items_[i]);
    else
        for (std::size_t i = 0; i < items_.size(); ++i) visit(items_[i]);
}

}  // namespace engine
