// BotPlayer: a scripted player for whole-level runs. It taps at the gun's fire rate, at a ghost
// missile still homing on the player when there is one (shooting it sends it back), then at a thrown
// object in flight, otherwise at the boss's head (which also breaks a grab).
#pragma once

#include <optional>

#include "platform/math/Types.h"
#include "platform/scene/Engine.h"

namespace app {

class BotPlayer : public engine::EngineSystem {
public:
    explicit BotPlayer(engine::Engine& engine) : engine_(engine) {}

    /// Starts playing from the next frame on; calling it again changes nothing.
    void Enable();
    bool enabled() const { return enabled_; }
    int taps() const { return taps_; }

private:
    void Play();
    std::optional<engine::Vec3> PickTarget() const;

    engine::Engine& engine_;
    bool enabled_ = false;
    double nextTap_ = 0;
    int taps_ = 0;
};

}  // namespace app
