// AdsRemoveSystem: the once-per-visit test of the saved ad removal.
#include "ui/menu/AdsRemoveSystem.h"

#include "platform/scene/SceneObject.h"

namespace game {

void AdsRemoveSystem::Start() {
    saveAndLoad = Singleton<SaveAndLoad>::instance();
    CheckRemoveAds();
}

void AdsRemoveSystem::CheckRemoveAds() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save || !save->gunSaveClass.removeAds) return;
    if (engine::SceneObject* offer = noAds_UI.get()) offer->SetActive(false);
}

}  // namespace game
