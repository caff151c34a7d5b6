// BuildingDestructionSoundManager: its content fields and the methods content may call.
#include "world/BuildingDestructionSoundManager.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"

namespace game {

// Exposes the sound sequences as content fields and their play methods as names that content can
// call. Each play method passes its sequence to one static helper that skips a missing one, so a
// scene may leave a sound unassigned.
void BuildingDestructionSoundManager::Fields(engine::FieldVisitor& v) {
    v("destructionSound_1", destructionSound_1);
    v("destructionSound_2", destructionSound_2);
    v("explosionSound_1", explosionSound_1);
    v("explosionSound_2", explosionSound_2);
    v("decorativeExplosiobSound", decorativeExplosiobSound);
}

// These strings serve callers by name only. BuildingPiece reaches the same methods through member
// pointers, so changing a string does not affect it.
void BuildingDestructionSoundManager::Methods(engine::MethodTable& m) {
    m("PlayNormalDestructionSound", &BuildingDestructionSoundManager::PlayNormalDestructionSound);
    m("PlayHeavyDestructionSound", &BuildingDestructionSoundManager::PlayHeavyDestructionSound);
    m("PlayExplosionSound1", &BuildingDestructionSoundManager::PlayExplosionSound1);
    m("PlayExplosionSound2", &BuildingDestructionSoundManager::PlayExplosionSound2);
    m("PlayDecorativeObjectExplosion", &BuildingDestructionSoundManager::PlayDecorativeObjectExplosion);
}

}  // namespace game
