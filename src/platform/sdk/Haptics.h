// Haptics: vibration pulses, given only while the player allows them.
#pragma once

namespace engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void SetAllowed(bool allowed) = 0;
    virtual bool allowed() const = 0;
    /// One pulse; refused (false) while vibration is not allowed.
    virtual bool Vibrate(int milliseconds) = 0;
};

}  // namespace engine
