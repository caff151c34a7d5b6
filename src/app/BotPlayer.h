// BotPlayer: a scripted player for whole runs. In a level it taps at the gun's fire rate, at a ghost
// missile still homing on the player when there is one (shooting it sends it back), then at a thrown
// object in flight, otherwise at the boss's head (which also breaks a grab); between levels it presses
// the way on through the panels and the menu (a highlighted shop only opened and closed, never an
// advertisement), so that a run from the menu plays level after level.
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
    void PressOn();
    std::optional<engine::Vec3> PickTarget() const;

    engine::Engine& engine_;
    bool enabled_ = false;
    double nextTap_ = 0;
    double nextPress_ = 0;  // real seconds
    int taps_ = 0;
};

}  // namespace app
