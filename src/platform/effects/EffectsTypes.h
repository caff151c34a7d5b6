// Content types of the effects module.
#pragma once

#include "platform/scene/Registry.h"

namespace engine {

/// Registers EffectSequence.
void RegisterEffectsTypes(Registry& registry);

}  // namespace engine
