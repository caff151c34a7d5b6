// GunPropertyAsset: one gun's tuning, read by the gun and by the player bullets; GunPropertySO, an
// older two-field asset kept for content that still names it.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace game {

class GunPropertyAsset : public engine::DataAsset {
public:
    std::string gunName;
    int damage = 0;
    float radius_Circle = 0;
    float fireRate = 0;
    float spread = 0;
    float range = 0;
    float reloadTime = 0;
    float timeBetweenShots = 0;
    int magazineSize = 0;
    int bulletPerTap = 0;
    bool allowButtonHold = false;
    float bulletSpeed = 0;
    float bulletExistTime = 0;
    bool canPassThroughEnemies = false;
    int trailEffect = 0;

    void Fields(engine::FieldVisitor& v) override;
};

class GunPropertySO : public engine::DataAsset {
public:
    float damage = 0;
    float bulletSpeed = 0;
    void Fields(engine::FieldVisitor& v) override {
        v("damage", damage);
        v("bulletSpeed", bulletSpeed);
    }
};

/// The entry of a gun-index array for a saved index; an index outside it warns (naming `what`) and
/// gives entry 0. Null when the array is empty.
const GunPropertyAsset* GunAssetAt(const std::vector<engine::AssetRef<GunPropertyAsset>>& assets, int index,
                                   const char* what);
/// `index` when it lies in [0, count), else a warning naming `what` and 0.
int GuardedIndex(int index, std::size_t count, const char* what);

}  // namespace game
