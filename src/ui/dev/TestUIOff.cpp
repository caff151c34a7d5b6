// TestUIOff: raises the bus event first so listeners see the change as it happens.
#include "ui/dev/TestUIOff.h"

#include "core/EventManager.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Hides or shows a list of scene objects and announces each switch on the play scene's event bus.
// Start applies the saved choice and then wires the two buttons, and both routes end in the same
// pair of methods.
void TestUIOff::Fields(engine::FieldVisitor& v) {
    v("offUI_Btn", offUI_Btn);
    v("onUI_Btn", onUI_Btn);
    v("UI", UI);
}

void TestUIOff::Methods(engine::MethodTable& m) {
    m("TurnUIOFF", &TestUIOff::TurnUIOFF);
    m("TurnUION", &TestUIOff::TurnUION);
}

void TestUIOff::Start() {
    saveAndLoad = SaveAndLoad::instance();
    // Goes through TurnUIOFF so the bus event is raised at startup too. When the flag is clear,
    // nothing is raised and the objects keep their scene state.
    if (SaveAndLoad* save = saveAndLoad.get(); save && save->gunSaveClass.uiOff) TurnUIOFF();
    if (engine::Button* off = offUI_Btn.get()) off->AddListener(this, [this] { TurnUIOFF(); });
    if (engine::Button* on = onUI_Btn.get()) on->AddListener(this, [this] { TurnUION(); });
}

void TestUIOff::SetAll(bool active) {
    // Empty entries in the list are skipped.
    for (const engine::Ref<engine::SceneObject>& item : UI)
        if (engine::SceneObject* o = item.get()) o->SetActive(active);
}

void TestUIOff::TurnUIOFF() {
    EventManager::TriggerEvent(PlaySceneEvent::onUIOff);
    SetAll(false);
}

void TestUIOff::TurnUION() {
    EventManager::TriggerEvent(PlaySceneEvent::onUIOn);
    SetAll(true);
}

}  // namespace game
