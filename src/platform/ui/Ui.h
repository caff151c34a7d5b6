// Ui: the UI toolkit's content types and the one call that registers them.
#pragma once

#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Highlight.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace engine {

/// Registers RectTransform, Canvas, Image, RawImage, Text, Button, ProgressBar and Highlight.
void RegisterUiTypes(Registry& registry);

}  // namespace engine
