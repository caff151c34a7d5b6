// Pointer: the one pointer the UI reads each frame (screen position, press began/held/ended) and a
// scripted source that tests and tools drive directly.
#pragma once

#include "platform/math/Types.h"

namespace engine {

/// Screen positions are pixels from the bottom-left corner, +y up.
struct PointerState {
    Vec2 position{0.0f};
    bool held = false;
    bool pressed = false;   // began this frame
    bool released = false;  // ended this frame
};

/// Where the UI takes the pointer from; the input module provides one for SDL events.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// This frame's pointer; called once per frame in the input phase.
    virtual PointerState Read() = 0;
};

/// A pointer moved by calls: each Press or Release shows for exactly one frame.
class ScriptedPointer final : public PointerSource {
public:
    /// Puts the pointer down at a position (began next frame).
    void Press(Vec2 position) {
        state_.position = position;
        state_.held = true;
        state_.pressed = true;
    }
    void MoveTo(Vec2 position) { state_.position = position; }
    /// Lifts the pointer where it is (ended next frame).
    void Release() {
        state_.held = false;
        state_.released = true;
    }
    PointerState Read() override {
        PointerState out = state_;
        state_.pressed = false;
        state_.released = false;
        return out;
    }

private:
    PointerState state_;
};

}  // namespace engine
