// BoosterProjectile: what every booster projectile shares: its row of the damage table, the booster
// data asset, and the damage it deals to the boss, set on activation and shared by the launcher.
#pragma once

#include "boosters/BoosterSystemSO.h"
#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Component.h"

namespace game {

class BoosterProjectile : public engine::Component, public IGetDamgeData {
public:
    BoosterSystemType boosterType = BoosterSystemType::Shield;
    engine::AssetRef<BoosterSystemSO> boosterSO;
    float damage = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;

    /// The kind's whole figure from the data asset (0 without one).
    float TotalDamage() const;

protected:
    static void PlayIfSet(const engine::Ref<engine::EffectSequence>& effect) {
        if (engine::EffectSequence* fb = effect.get()) fb->Play();
    }
    /// The boss receiver on a struck object: tagged "Boss" and carrying ITakeDamage.
    static ITakeDamage* BossReceiver(engine::SceneObject& struck);
};

}  // namespace game
