// Registration of the user interface's types under their content names.
#include "ui/UiTypes.h"

#include "ui/HealthBarController.h"
#include "ui/HealthBarLookAtCamera.h"
#include "ui/HideHealthBarCanvas.h"
#include "ui/KillCounterController.h"

namespace game {

void RegisterUiTypes(engine::Registry& r) {
    r.AddComponentType<KillCounterController>("KillCounterController");
    r.AddComponentType<HealthBarController>("HealthBarController");
    r.AddComponentType<HideHealthBarCanvas>("HideHealthBarCanvas");
    r.AddComponentType<HealthBarLookAtCamera>("HealthBarLookAtCamera");
}

}  // namespace game
