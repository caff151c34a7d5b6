// BotPlayer: a scripted player for whole runs. In a level it taps every frame at the thrown object that
// would reach the player first, led by the bullet's flight and corrected for the camera's parallax;
// else, at the gun's fire rate, at a ghost missile still homing on the player (shooting it sends it
// back), at a trap, hand cube or barrel whose blast would reach the boss, or at the boss's head (which
// also breaks a grab). It never taps over a button. Between levels it
// presses the way on through the panels and the menu (a highlighted shop only opened and closed, never
// an advertisement), so that a run from the menu plays level after level.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace game {
class PlayerController;
}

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
    /// The throw or ghost to shoot first, if any.
    std::optional<Target> PickThreat() const;
    /// Level objects that a shot sets off and whose blast or effect reaches the boss now, nearest
    /// the boss first; those already shot at without effect are passed over.
    std::vector<std::pair<Target, engine::Component*>> PickLevelObjects() const;
    std::optional<Target> PickHead() const;
    /// The screen point whose tap sends the shot through the target where the bullet meets it.
    std::optional<engine::Vec2> AimAt(const Target& target) const;
    void Tap(engine::Vec2 at, const game::PlayerController& player);

    engine::Engine& engine_;
    bool enabled_ = false;
    double nextTap_ = 0;
    double nextPress_ = 0;  // real seconds
    int taps_ = 0;
    // Shots spent on each level object: one that a building or the boss keeps shielding is left.
    std::vector<std::pair<engine::Ref<engine::Component>, int>> shotsAt_;
};

}  // namespace app
