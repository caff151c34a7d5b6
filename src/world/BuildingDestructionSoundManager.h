// BuildingDestructionSoundManager: the play scene's five destruction and explosion sounds, played by
// the building pieces, the decorative props and the boss's contacts.
#pragma once

#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Ref.h"

namespace game {

class BuildingDestructionSoundManager : public Singleton<BuildingDestructionSoundManager> {
public:
    engine::Ref<engine::EffectSequence> destructionSound_1, destructionSound_2, explosionSound_1,
        explosionSound_2, decorativeExplosiobSound;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;

    void PlayNormalDestructionSound() { Play(destructionSound_1); }
    void PlayHeavyDestructionSound() { Play(destructionSound_2); }
    void PlayExplosionSound1() { Play(explosionSound_1); }
    void PlayExplosionSound2() { Play(explosionSound_2); }
    void PlayDecorativeObjectExplosion() { Play(decorativeExplosiobSound); }

private:
    static void Play(const engine::Ref<engine::EffectSequence>& sound) {
        if (engine::EffectSequence* s = sound.get()) s->Play();
    }
};

}  // namespace game
