// PlayerGunSetUp: the saved index guarded, the copy placed under the mount, the developer switch.
#include "player/PlayerGunSetUp.h"

#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "player/GunPropertyAsset.h"

namespace game {

void PlayerGunSetUp::Fields(engine::FieldVisitor& v) {
    v("gunTemplates", gunTemplates);
    v("gunPosition", gunPosition);
    v("currentGunEquipped", currentGunEquipped);
}

void PlayerGunSetUp::Validate(const engine::ContentCheck& check) const {
    if (gunTemplates.empty()) check.Fail("gunTemplates", "needs at least one gun template");
    for (std::size_t i = 0; i < gunTemplates.size(); ++i)
        if (!gunTemplates[i]) check.Fail("gunTemplates", "entry " + std::to_string(i) + " is empty");
    if (!gunPosition) check.Fail("gunPosition", "needs the mount object");
}

void PlayerGunSetUp::Methods(engine::MethodTable& m) {
    m("SetUpGun", &PlayerGunSetUp::SetUpGun);
    m("SwitchGun", &PlayerGunSetUp::SwitchGun);
}

void PlayerGunSetUp::Start() {
    saveAndLoad = SaveAndLoad::instance();
    LoadDataFromSaveFile();
    SetUpGun();
}

void PlayerGunSetUp::Update() {
    // A developer's key: a player's game never swaps the gun in hand.
    if (engine::App::DeveloperMode() && engine::Input::GetKeyDown("l")) SwitchGun();
}

void PlayerGunSetUp::LoadDataFromSaveFile() {
    if (SaveAndLoad* save = saveAndLoad.get()) currentGunEquipped = save->gunSaveClass.currentGunEquipped;
}

engine::SceneObject* PlayerGunSetUp::Mount(int index) {
    engine::SceneObject* mount = gunPosition.get();
    if (!mount || gunTemplates.empty()) return nullptr;
    const engine::TemplateRef& templ = gunTemplates[static_cast<std::size_t>(index)];
    // Without a pose the template's own root placement becomes its offset under the mount.
    return object().engine().Instantiate(templ, std::nullopt, std::nullopt, mount);
}

void PlayerGunSetUp::SetUpGun() {
    gun = Mount(GuardedIndex(currentGunEquipped, gunTemplates.size(), "currentGunEquipped"));
}

void PlayerGunSetUp::SwitchGun() {
    if (gunTemplates.size() <= static_cast<std::size_t>(kDeveloperGun)) return;
    if (engine::SceneObject* mounted = gun.get()) mounted->SetActive(false);
    // A second switch retires the previous developer copy too, so only one gun ever answers a shot.
    if (engine::SceneObject* previous = gun2.get()) previous->SetActive(false);
    gun2 = Mount(kDeveloperGun);
}

}  // namespace game
