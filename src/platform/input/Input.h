// Input: the one place gameplay and the UI read presses and keys from (the running engine's input).
#pragma once

#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace engine {

/// Screen positions are pixels from the bottom-left corner, the same as Camera's screen points.
/// Button 0 is the primary press (left mouse button or a touch), 1 the right button.
class Input {
public:
    /// True in the frame the button went down.
    static bool GetMouseButtonDown(int button);
    /// True while the button is held (including its first frame).
    static bool GetMouseButton(int button);
    /// True in the frame the button went up.
    static bool GetMouseButtonUp(int button);
    /// Where the pointer is (the last press or move).
    static Vec2 mousePosition();
    /// Primary touches held this frame (0 or 1).
    static int touchCount();

    /// Keys by lower-case name ("a", "space", "escape", "f1", "left shift", ...).
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);
    static bool GetKeyUp(std::string_view key);
};

}  // namespace engine
