// Content registration of the animation module.
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"

namespace engine {

void RegisterAnimTypes(Registry& registry) {
    registry.AddComponentType<Animator>("Animator");
    registry.AddAssetType<AnimatorController>("AnimatorController");
}

}  // namespace engine
