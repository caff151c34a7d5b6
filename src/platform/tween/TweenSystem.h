// TweenSystem: the per-engine list of running tweens, stepped in the Tweens frame phase.
#pragma once

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);

    /// Schedules a tween; its first update (the next Tweens phase) takes its start values.
    void Add(TweenPtr tween);
    /// Kills every tween whose target is the given one; returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    /// Scheduled tweens, nested ones not counted.
    std::size_t activeCount() const;

private:
    void Step();
    Engine& engine_;
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> added_;
    bool stepping_ = false;
};

}  // namespace engine
