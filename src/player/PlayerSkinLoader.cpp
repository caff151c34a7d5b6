// PlayerSkinLoader: the saved skin index guarded, the material swapped, one accessory shown.
#include "player/PlayerSkinLoader.h"

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Names each inspector-style field under its own member name. saveAndLoad is not among them,
// because Start fetches it at run time.
void PlayerSkinLoader::Fields(engine::FieldVisitor& v) {
    v("playerSkinMesh", playerSkinMesh);
    v("playerSkin_Materials", playerSkin_Materials);
    v("player_Accessory", player_Accessory);
    v("skinEquippedIndex", skinEquippedIndex);
}

void PlayerSkinLoader::Validate(const engine::ContentCheck& check) const {
    if (!playerSkinMesh) check.Fail("playerSkinMesh", "needs the figure's renderer");
    if (playerSkin_Materials.empty()) check.Fail("playerSkin_Materials", "needs one material per skin");
}

void PlayerSkinLoader::Methods(engine::MethodTable& m) {
    m("SetUpSkin", &PlayerSkinLoader::SetUpSkin);
    m("SetCurrentAccessoryOn", &PlayerSkinLoader::SetCurrentAccessoryOn);
}

// saveAndLoad has to be filled before SetUpSkin runs, since SetUpSkin picks between the saved skin
// and a random one by testing it.
void PlayerSkinLoader::Start() {
    saveAndLoad = SaveAndLoad::instance();
    SetUpSkin();
}

void PlayerSkinLoader::SetUpSkin() {
    const int count = static_cast<int>(playerSkin_Materials.size());
    const int index =
        saveAndLoad ? saveAndLoad->gunSaveClass.currentSkinEquipped : engine::Random::Range(0, count);
    if (!ShowSkin(index)) {
        // A save from elsewhere may name a skin this figure lacks: keep its look, show no accessory.
        engine::Log::Warning("currentSkinEquipped " + std::to_string(index) + " has no material on '" +
                             object().name() + "'; keeping the current look");
        HideAllAccessories();
    }
}

bool PlayerSkinLoader::ShowSkin(int index) {
    // Checked before the cast to an unsigned index. With 3 materials, 0 to 2 pass, while -1 and 3
    // return false and leave the figure untouched; an empty list refuses every index.
    if (index < 0 || index >= static_cast<int>(playerSkin_Materials.size())) return false;
    skinEquippedIndex = index;
    const auto& material = playerSkin_Materials[static_cast<std::size_t>(index)];
    // An empty material slot keeps the material now on the mesh, yet the skin still counts as
    // equipped and the method returns true.
    if (playerSkinMesh && material) playerSkinMesh->SetMaterial(material.shared());
    SetCurrentAccessoryOn(index);
    return true;
}

void PlayerSkinLoader::HideAllAccessories() {
    for (auto& accessory : player_Accessory)
        if (accessory) accessory->SetActive(false);
}

void PlayerSkinLoader::SetCurrentAccessoryOn(int index) {
    if (index < 0 || player_Accessory.empty()) return;
    const auto at = static_cast<std::size_t>(index);
    if (at >= player_Accessory.size() || at >= playerSkin_Materials.size()) return;
    // Hiding all of them first means the accessory of the previous skin cannot stay on beside the
    // new one.
    HideAllAccessories();
    // An empty accessory entry, or a skin whose material slot is empty, leaves all accessories
    // hidden.
    if (player_Accessory[at] && playerSkin_Materials[at]) player_Accessory[at]->SetActive(true);
}

}  // namespace game
