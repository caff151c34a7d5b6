// UIManager: labels, cinematic bars, level money and the end-of-level panel timings.
#include "ui/hud/UIManager.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaturatingAdd.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "player/HelicopterController.h"
#include "ui/afterwin/PostGameUIHandler.h"
#include "ui/hud/KillCounterController.h"
#include "ui/hud/RewardController.h"

namespace game {

using Event = EventManager::EventName;

// Runs the play scene's display from level start to outcome. Start fetches the save record, fills
// the labels, shrinks the control groups to nothing and registers for the win, lose, money and
// ready events; the ready event slides the bars away and brings the groups back. The first win or
// lose event passes TakeOutcome, has the level money credited, then starts a routine that times
// the panels. saveAndLoad and gameManager are absent from the fields below because Start sets them
// from their singletons.
void UIManager::Fields(engine::FieldVisitor& v) {
    v("money_Txt", money_Txt);
    v("level_Txt", level_Txt);
    v("moneyObject", moneyObject);
    v("SettingObject", SettingObject);
    v("boosterUI", boosterUI);
    v("topPanel_Cinematic", topPanel_Cinematic);
    v("botPanel_Cinematic", botPanel_Cinematic);
    v("missionPassed_Pannel", missionPassed_Pannel);
    v("missionFailed_Pannel", missionFailed_Pannel);
    v("youLose_Pannel", youLose_Pannel);
    v("passedLine_Txt", passedLine_Txt);
    v("failedLine_Txt", failedLine_Txt);
    v("escapePassedLine", escapePassedLine);
    v("escapeFailedLine", escapeFailedLine);
    v("postGameUIHandler", postGameUIHandler);
    v("rewardController", rewardController);
    v("killCounterController", killCounterController);
    v("delay_Duration_1", delay_Duration_1);
    v("delay_Duration_2", delay_Duration_2);
    v("cinematicSlide", cinematicSlide);
}

void UIManager::Methods(engine::MethodTable& m) {
    m("UpdateUI", &UIManager::UpdateUI);
    m("HideUIAndTurnOnCinematicMode", &UIManager::HideUIAndTurnOnCinematicMode);
    m("UnHideUIAndTurnOffCinematicMode", &UIManager::UnHideUIAndTurnOffCinematicMode);
}

void UIManager::Start() {
    saveAndLoad = SaveAndLoad::instance();
    gameManager = GameManager::instance();
    // UpdateUI returns early without saveAndLoad, so the reference has to be set before this call.
    UpdateUI();
    HideUIAndTurnOnCinematicMode();
    EventManager::RegisterEvent(Event::onPlayerWin, this, &UIManager::PlayerWonUIHandler);
    EventManager::RegisterEvent(Event::onPlayerLose, this, &UIManager::PlayerLoseUIHandler);
    EventManager::RegisterEvent(Event::onMoneyChange, this, &UIManager::UpdateUI);
    EventManager::RegisterEvent(Event::onGameReady, this, &UIManager::UnHideUIAndTurnOffCinematicMode);
}

void UIManager::UpdateUI() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    if (engine::Text* label = money_Txt.get())
        label->SetText(engine::ToInvariant(save->gunSaveClass.currentMoney));
    // The label reads one more than the saved number: a saved 4 shows as level 5.
    if (engine::Text* label = level_Txt.get())
        label->SetText("Level: " + engine::ToInvariant(SaturatingAdd(
                                       save->gunSaveClass.level_Tracking_AfterPassedAllLevels, 1)));
}

void UIManager::HideUIAndTurnOnCinematicMode() {
    // A zero scale hides the groups but leaves them active, so a tween back to 1 is all it takes
    // to show them. The level label is a Text, and its object may be taken only once the reference
    // is known to be set.
    for (engine::SceneObject* group : {moneyObject.get(), level_Txt ? &level_Txt->object() : nullptr,
                                       SettingObject.get(), boosterUI.get()})
        if (group) group->transform().SetLocalScale(engine::Vec3(0.0f));
}

void UIManager::PopIn(const engine::Ref<engine::SceneObject>& group, float seconds) {
    if (engine::SceneObject* object = group.get()) engine::Tweens::Scale(*object, 1.0f, seconds);
}

void UIManager::UnHideUIAndTurnOffCinematicMode() {
    // The slides finish 1.5 s later, when this component may be gone, so the callbacks hold a Ref
    // and test it instead of using this.
    engine::Ref<UIManager> self(this);
    if (engine::RectTransform* top = topPanel_Cinematic.get()) {
        // The move is relative: with the default slide of 25, a bar at y 100 ends at y 125. The
        // money, level and settings groups hang on this bar's completion, the booster group on the
        // bottom bar's.
        engine::Tweens::LocalMove(top->object(), engine::Vec3(0, cinematicSlide, 0), 1.5f)
            ->SetRelative()
            ->OnComplete([self] {
                UIManager* ui = self.get();
                if (!ui) return;
                ui->PopIn(ui->moneyObject, 0.9f);
                if (engine::Text* level = ui->level_Txt.get())
                    engine::Tweens::Scale(level->object(), 1.0f, 0.6f);
                ui->PopIn(ui->SettingObject, 0.3f);
            });
    }
    if (engine::RectTransform* bottom = botPanel_Cinematic.get()) {
        engine::Tweens::LocalMove(bottom->object(), engine::Vec3(0, -cinematicSlide, 0), 1.5f)
            ->SetRelative()
            ->OnComplete([self] {
                if (UIManager* ui = self.get()) ui->PopIn(ui->boosterUI, 0.2f);
            });
    }
}

int UIManager::LevelMoney() const {
    const KillCounterController* kills = killCounterController.get();
    if (!kills) return 0;
    // Two boss kills and 15 small kills give 15 * 3 + 2 * 100 = 245.
    return kills->killCountTotal * kSmallKillMoney + kills->bossKillCount * kBossKillMoney;
}

bool UIManager::TakeOutcome() {
    if (outcomeHandled_) return false;
    // The flag alone settles the outcome: if a lose event follows a win, the second handler gets
    // false and neither credits money nor starts a routine.
    outcomeHandled_ = true;
    EventManager::UnRegisterEvent(Event::onPlayerWin, this, &UIManager::PlayerWonUIHandler);
    EventManager::UnRegisterEvent(Event::onPlayerLose, this, &UIManager::PlayerLoseUIHandler);
    return true;
}

void UIManager::CreditLevelMoney() {
    if (RewardController* reward = rewardController.get()) reward->MoneyCalculatorSequences(LevelMoney());
}

void UIManager::PlayerWonUIHandler() {
    if (!TakeOutcome()) return;
    // The money is counted and credited before the routine starts, so it does not depend on the
    // panel waits running to their end, and kills made during those waits add nothing.
    CreditLevelMoney();
    StartRoutine(WinSequence());
}

void UIManager::PlayerLoseUIHandler() {
    if (!TakeOutcome()) return;
    CreditLevelMoney();
    StartRoutine(LoseSequence());
}

void UIManager::ShowEscapeLine(const engine::Ref<engine::Text>& line, const std::string& text) const {
    const HelicopterController* helicopter = HelicopterController::instance();
    // Outside an escape level, or with no text set, the label keeps what the scene gave it.
    if (!helicopter || !helicopter->isEscapeMode || text.empty()) return;
    if (engine::Text* label = line.get()) label->SetText(text);
}

engine::Routine UIManager::WinSequence() {
    // With the default delays the passed panel appears 2 s after the win and the post-game chain
    // starts 4 s after that, 6 s in all. The line is written before the panel is activated, so the
    // panel opens with its final text.
    co_await engine::WaitRealSeconds{delay_Duration_1};
    ShowEscapeLine(passedLine_Txt, escapePassedLine);
    if (engine::SceneObject* panel = missionPassed_Pannel.get()) panel->SetActive(true);
    co_await engine::WaitRealSeconds{delay_Duration_2};
    if (PostGameUIHandler* chain = postGameUIHandler.get()) chain->Handle_PostGameUI_PlayerWin();
}

engine::Routine UIManager::LoseSequence() {
    // A loss has no first delay: the failed panel shows at once and the lose panel joins it after
    // delay_Duration_2, 4 s by default.
    ShowEscapeLine(failedLine_Txt, escapeFailedLine);
    if (engine::SceneObject* panel = missionFailed_Pannel.get()) panel->SetActive(true);
    co_await engine::WaitRealSeconds{delay_Duration_2};
    if (engine::SceneObject* panel = youLose_Pannel.get()) panel->SetActive(true);
}

}  // namespace game
