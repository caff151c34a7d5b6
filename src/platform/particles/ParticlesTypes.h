// Content types of the particles module.
#pragma once

#include "platform/scene/Registry.h"

namespace engine {

/// Registers ParticleEmitter.
void RegisterParticlesTypes(Registry& registry);

}  // namespace engine
