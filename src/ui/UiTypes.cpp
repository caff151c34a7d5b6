// Registration of the user interface's types under their content names.
#include "ui/UiTypes.h"

#include "ui/KillCounterController.h"

namespace game {

void RegisterUiTypes(engine::Registry& r) {
    r.AddComponentType<KillCounterController>("KillCounterController");
}

}  // namespace game
