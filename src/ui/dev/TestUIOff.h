// TestUIOff: a developer switch that hides listed interface objects and tells the play scene.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace game {

class TestUIOff : public Singleton<TestUIOff> {
public:
    engine::Ref<engine::Button> offUI_Btn;
    engine::Ref<engine::Button> onUI_Btn;
    std::vector<engine::Ref<engine::SceneObject>> UI;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// Starts hidden when the save asks for no interface.
    void Start() override;

    void TurnUIOFF();
    void TurnUION();

private:
    void SetAll(bool active);
};

}  // namespace game
