// BoosterSystemSO: the booster data asset, above all each kind's total damage figure.
#pragma once

#include <string>
#include <vector>

#include "boosters/BoosterSystemType.h"
#include "platform/render/Texture.h"
#include "platform/scene/DataAsset.h"

namespace game {

class BoosterSystemSO : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<engine::Texture>> booster_Icons_All;
    std::vector<engine::AssetRef<engine::Texture>> booster_WatchAdsIcons_All;
    /// Indexed by BoosterSystemType: the damage one use of the kind shares among its projectiles.
    std::vector<float> boosterTotalDamage = std::vector<float>(kBoosterSystemTypeCount, 0.0f);
    /// Indexed by BoosterSystemType: the name every panel shows for the kind.
    std::vector<std::string> boosterNames;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;

    /// The kind's figure; 0 for a kind the table does not reach.
    float TotalDamage(BoosterSystemType kind) const;
};

}  // namespace game
