// Ease: the easing functions tweens and blends share, by name for content.
#pragma once

#include "platform/scene/Fields.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
};

/// Eased progress for t in [0, 1] (back easing overshoots with 1.70158).
float Evaluate(Ease ease, float t);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
                  "InOutCubic", "InBack", "OutBack", "InOutBack", "InSine", "OutSine", "InOutSine");
