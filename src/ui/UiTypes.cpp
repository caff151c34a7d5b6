// Registration of the user interface's types under their content names.
#include "ui/UiTypes.h"

#include "ui/HealthBarController.h"
#include "ui/HealthBarLookAtCamera.h"
#include "ui/HideHealthBarCanvas.h"
#include "ui/Indicator.h"
#include "ui/KillCounterController.h"
#include "ui/PostGameUIHandler.h"
#include "ui/RewardController.h"
#include "ui/UIManager.h"

namespace game {

void RegisterUiTypes(engine::Registry& r) {
    r.AddComponentType<KillCounterController>("KillCounterController");
    r.AddComponentType<UIManager>("UIManager");
    r.AddComponentType<RewardController>("RewardController");
    r.AddComponentType<Indicator>("Indicator");
    r.AddComponentType<PostGameUIHandler>("PostGameUIHandler");
    r.AddComponentType<HealthBarController>("HealthBarController");
    r.AddComponentType<HideHealthBarCanvas>("HideHealthBarCanvas");
    r.AddComponentType<HealthBarLookAtCamera>("HealthBarLookAtCamera");
}

}  // namespace game
