// Content registration of the effects module.
#include "platform/effects/EffectsTypes.h"

#include "platform/effects/EffectSequence.h"

namespace engine {

void RegisterEffectsTypes(Registry& registry) {
    registry.AddComponentType<EffectSequence>("EffectSequence");
}

}  // namespace engine
