// Content registration of the particles module.
#include "platform/particles/ParticlesTypes.h"

#include "platform/particles/ParticleEmitter.h"

namespace engine {

void RegisterParticlesTypes(Registry& registry) {
    registry.AddComponentType<ParticleEmitter>("ParticleEmitter");
}

}  // namespace engine
