// SkinShopInfoSO: the skins' materials and display names, one of each per skin index.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Fields.h"

namespace game {

class SkinShopInfoSO : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<engine::Material>> playerSkin_Materials;
    std::vector<std::string> skins_Name;

    void Fields(engine::FieldVisitor& v) override {
        v("playerSkin_Materials", playerSkin_Materials);
        v("skins_Name", skins_Name);
    }
    /// One material and one name for each skin of the save record.
    void Validate(const engine::ContentCheck& check) const override;
};

}  // namespace game
