// BoosterProjectile: the shared fields and the boss test.
#include "boosters/BoosterProjectile.h"

namespace game {

// Gives booster projectiles their damage and decides what counts as the boss. The damage is looked
// up in the data asset by the projectile's kind; without the asset it is 0, which Validate reports
// as a content error.
void BoosterProjectile::Fields(engine::FieldVisitor& v) {
    v("boosterType", boosterType);
    v("boosterSO", boosterSO);
    v("damage", damage);
}

void BoosterProjectile::Validate(const engine::ContentCheck& check) const {
    if (!boosterSO)
        check.Fail("boosterSO", "a booster projectile needs the booster data asset for its damage");
}

float BoosterProjectile::TotalDamage() const {
    const BoosterSystemSO* so = boosterSO.get();
    return so ? so->TotalDamage(boosterType) : 0.0f;
}

// Both the tag and the receiver are required, so null also covers a boss-tagged object without
// ITakeDamage.
ITakeDamage* BoosterProjectile::BossReceiver(engine::SceneObject& struck) {
    if (struck.tag() != "Boss") return nullptr;
    return FindHitInterface<ITakeDamage>(struck);
}

}  // namespace game
