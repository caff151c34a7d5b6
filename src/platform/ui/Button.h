// Button: runs its listeners when a press that began on it ends on it, or when Click() is called.
#pragma once

#include <utility>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Methods.h"

namespace engine {

class UiSystem;

class Button : public Component {
public:
    /// Only pointer presses honour this; Click() always runs the listeners.
    bool interactable = true;
    /// Content bindings run first, then listeners added from code, in the order added.
    ContentEvent<> onClick;
    Color normalColour = Color::kWhite;
    Color pressedColour{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColour{0.78f, 0.78f, 0.78f, 0.5f};

    void Fields(FieldVisitor& v) override;
    void Methods(MethodTable& m) override;

    /// Runs every listener in order, whatever the button's active, enabled or interactable state.
    void Click() { onClick.Invoke(); }
    /// Adds a code listener that lives as long as its owner (null: as long as the button).
    template <class F>
    ConnectionId AddListener(const Object* owner, F&& callable) {
        return onClick.AddListener(owner ? owner : this, std::forward<F>(callable));
    }
    template <class F>
    ConnectionId AddListener(F&& callable) {
        return onClick.AddListener(this, std::forward<F>(callable));
    }
    /// Drops the code listeners; content bindings stay.
    void RemoveAllListeners() { onClick.RemoveAllListeners(); }
    void SetInteractable(bool value) { interactable = value; }

    /// Whether a pointer press may start on it now.
    bool AcceptsPointer() const { return interactable && isActiveAndEnabled(); }
    /// Held down by the pointer right now.
    bool pressed() const { return pressed_; }
    /// Multiplier for the button's own graphics.
    Color Tint() const;

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
