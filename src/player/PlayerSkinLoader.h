// PlayerSkinLoader: dresses a player figure in the equipped skin's material and accessory.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class PlayerSkinLoader : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> playerSkinMesh;
    std::vector<engine::AssetRef<engine::Material>> playerSkin_Materials;
    std::vector<engine::Ref<engine::SceneObject>> player_Accessory;  // entries may be empty
    int skinEquippedIndex = 0;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;

    void SetUpSkin();
    /// Dresses the figure in skin `index` (material and accessory); false for a skin it lacks.
    bool ShowSkin(int index);
    /// Shows only the accessory of `index`; an index without a material or accessory shows none.
    void SetCurrentAccessoryOn(int index);

private:
    void HideAllAccessories();
};

}  // namespace game
