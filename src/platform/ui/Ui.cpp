// Ui: registration of the UI toolkit's content types.
#include "platform/ui/Ui.h"

namespace engine {

// Registers the UI component types with the given registry, each under the name content knows it
// by; UiImage goes by Image, the others by their class names.
void RegisterUiTypes(Registry& registry) {
    registry.AddComponentType<RectTransform>("RectTransform");
    registry.AddComponentType<Canvas>("Canvas");
    registry.AddComponentType<UiImage>("Image");
    registry.AddComponentType<RawImage>("RawImage");
    registry.AddComponentType<Text>("Text");
    registry.AddComponentType<Button>("Button");
    registry.AddComponentType<ProgressBar>("ProgressBar");
    registry.AddComponentType<Highlight>("Highlight");
}

}  // namespace engine
