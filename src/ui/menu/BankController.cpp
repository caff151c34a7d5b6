// BankController: button wiring, the panel's entrance and the hub's controls.
#include "ui/menu/BankController.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "ui/menu/MenuSceneManager.h"

namespace game {

// Connects two opening buttons and one closing button to the bank panel. Opening activates the
// panel, restarts the growth of its offer groups and tells the menu hub to close its own panels;
// closing reverses the panel and the hub, while the groups keep their scale until the next
// opening.
void BankController::Start() {
    menuSceneManager = MenuSceneManager::instance();
    if (engine::Button* b = money_Link_Btn.get()) b->AddListener(this, [this] { OpenBankPanel(); });
    if (engine::Button* b = openBankPanel_Btn.get()) b->AddListener(this, [this] { OpenBankPanel(); });
    if (engine::Button* b = closeBankPanel_Btn.get()) b->AddListener(this, [this] { CloseBankPanel(); });
}

void BankController::OpenBankPanel() {
    if (engine::SceneObject* panel = bank_Panel.get()) panel->SetActive(true);
    // The groups start together and differ only in duration, so they reach full size one after
    // another.
    const std::pair<engine::SceneObject*, float> groups[] = {
        {packGroup_01.get(), 0.5f}, {packGroup_02.get(), 1.0f}, {packGroup_03.get(), 1.5f}};
    for (auto [group, seconds] : groups) {
        if (!group) continue;
        // Opening again restarts the entrance.
        engine::Tweens::Kill(group);
        group->transform().SetLocalScale(engine::Vec3(0));
        engine::Tweens::Scale(*group, 1.0f, seconds);
    }
    // The hub is told the opposite of what happens here: its panels close as the bank opens.
    if (MenuSceneManager* hub = menuSceneManager.get()) hub->UpdatePanelStatus(PanelType::CloseAllPanel);
}

void BankController::CloseBankPanel() {
    if (engine::SceneObject* panel = bank_Panel.get()) panel->SetActive(false);
    if (MenuSceneManager* hub = menuSceneManager.get()) hub->UpdatePanelStatus(PanelType::OpenAllPanel);
}

}  // namespace game
