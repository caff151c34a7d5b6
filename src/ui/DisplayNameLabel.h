// DisplayNameLabel: a label that shows a booster's, gun's or skin's name as its data spells it, so one
// thing goes by one name on every panel.
#pragma once

#include <string>

#include "boosters/BoosterSystemSO.h"
#include "platform/scene/Component.h"
#include "player/GunPropertyAsset.h"
#include "ui/menu/SkinShopInfoSO.h"

namespace game {

class DisplayNameLabel : public engine::Component {
public:
    /// Exactly one of the three is set: the booster table (with `index` the kind), a gun's data, or
    /// the skin table (with `index` the skin).
    engine::AssetRef<BoosterSystemSO> booster;
    engine::AssetRef<GunPropertyAsset> gun;
    engine::AssetRef<SkinShopInfoSO> skins;
    int index = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;

    /// The name the data gives; empty when it names nothing at `index`.
    std::string Name() const;
};

}  // namespace game
