// Content types of the animation module.
#pragma once

#include "platform/scene/Registry.h"

namespace engine {

/// Registers Animator and the AnimatorController asset.
void RegisterAnimTypes(Registry& registry);

}  // namespace engine
