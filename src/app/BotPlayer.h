// BotPlayer: a scripted player for whole runs. In a level it taps every frame at the thrown object that
// would reach the player first, led by the bullet's flight and corrected for the camera's parallax;
// else, at the gun's fire rate, at a ghost missile still homing on the player (shooting it sends it
// back) or at the boss's head (which also breaks a grab). It never taps over a button. Between levels it
// presses the way on through the panels and the menu (a highlighted shop only opened and closed, never
// an advertisement), so that a run from the menu plays level after level.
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
    /// What to shoot: where it is, how it moves, and whether it loses us the level on arrival.
    struct Target {
        engine::Vec3 position;
        engine::Vec3 velocity;
        bool threat;
    };

    void Play();
    void PressOn();
    std::optional<Target> PickTarget() const;
    /// The screen point whose tap sends the shot through the target where the bullet meets it.
    std::optional<engine::Vec2> AimAt(const Target& target) const;

    engine::Engine& engine_;
    bool enabled_ = false;
    double nextTap_ = 0;
    double nextPress_ = 0;  // real seconds
    int taps_ = 0;
};

}  // namespace app
