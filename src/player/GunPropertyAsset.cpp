// GunPropertyAsset fields and the guarded lookups of gun-index arrays.
#include "player/GunPropertyAsset.h"

#include "platform/log/Log.h"

namespace game {

// Lists a gun's tuning fields with their limits and turns a saved gun index into an asset;
// GunAssetAt returns null for an empty array and otherwise relies on GuardedIndex for a usable
// position.
void GunPropertyAsset::Fields(engine::FieldVisitor& v) {
    v("gunName", gunName);
    v("damage", damage, engine::AtLeast(0));
    v("radius_Circle", radius_Circle);
    // The guns wait this many seconds after a shot or burst, so a larger value fires more slowly.
    v("fireRate", fireRate, engine::Above(0));
    v("spread", spread, engine::AtLeast(0));
    v("range", range, engine::AtLeast(0));
    v("reloadTime", reloadTime, engine::AtLeast(0));
    v("timeBetweenShots", timeBetweenShots, engine::AtLeast(0));
    v("magazineSize", magazineSize, engine::AtLeast(0));
    v("bulletPerTap", bulletPerTap, engine::Between(1, 64));
    v("allowButtonHold", allowButtonHold);
    v("bulletSpeed", bulletSpeed, engine::Above(0));
    v("bulletExistTime", bulletExistTime, engine::AtLeast(0));
    v("canPassThroughEnemies", canPassThroughEnemies);
    v("trailEffect", trailEffect, engine::AtLeast(0));
}

int GuardedIndex(int index, std::size_t count, const char* what) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) return index;
    // Index 7 of 5 entries reports "outside 0..4". The count becomes signed before 1 is
    // subtracted, so a count of zero prints -1 instead of wrapping round.
    engine::Log::Warning(std::string(what) + " index " + std::to_string(index) + " is outside 0.." +
                         std::to_string(static_cast<long long>(count) - 1) + "; using 0");
    return 0;
}

const GunPropertyAsset* GunAssetAt(const std::vector<engine::AssetRef<GunPropertyAsset>>& assets, int index,
                                   const char* what) {
    if (assets.empty()) return nullptr;
    return assets[static_cast<std::size_t>(GuardedIndex(index, assets.size(), what))].get();
}

}  // namespace game
