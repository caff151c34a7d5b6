// BankController: opens and closes the menu's bank panel with a staggered entrance of its three
// groups of offers; the hub's controls make way while it is open.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Methods.h"
#include "platform/ui/Button.h"

namespace game {

class MenuSceneManager;

class BankController : public engine::Component {
public:
    engine::Ref<engine::Button> money_Link_Btn;
    engine::Ref<engine::Button> openBankPanel_Btn;
    engine::Ref<engine::Button> closeBankPanel_Btn;
    engine::Ref<engine::SceneObject> bank_Panel;
    engine::Ref<engine::SceneObject> packGroup_01;
    engine::Ref<engine::SceneObject> packGroup_02;
    engine::Ref<engine::SceneObject> packGroup_03;
    engine::Ref<MenuSceneManager> menuSceneManager;

    void Fields(engine::FieldVisitor& v) override {
        v("money_Link_Btn", money_Link_Btn);
        v("openBankPanel_Btn", openBankPanel_Btn);
        v("closeBankPanel_Btn", closeBankPanel_Btn);
        v("bank_Panel", bank_Panel);
        v("packGroup_01", packGroup_01);
        v("packGroup_02", packGroup_02);
        v("packGroup_03", packGroup_03);
    }
    void Methods(engine::MethodTable& m) override {
        m("OpenBankPanel", &BankController::OpenBankPanel);
        m("CloseBankPanel", &BankController::CloseBankPanel);
    }

    void Start() override;
    void OpenBankPanel();
    void CloseBankPanel();
};

}  // namespace game
