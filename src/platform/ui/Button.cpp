// Button: content fields, bound methods and the tint of its graphics.
#include "platform/ui/Button.h"

#include "platform/scene/Fields.h"

namespace engine {

void Button::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("onClick", onClick);
    v("normalColour", normalColour);
    v("pressedColour", pressedColour);
    v("disabledColour", disabledColour);
}

void Button::Methods(MethodTable& m) {
    m("Click", &Button::Click);
    m("SetInteractable", &Button::SetInteractable);
}

Color Button::Tint() const {
    if (!interactable) return disabledColour;
    return pressed_ ? pressedColour : normalColour;
}

}  // namespace engine
