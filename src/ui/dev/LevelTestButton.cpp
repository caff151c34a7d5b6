// LevelTestButton: wires its buttons on the first frame, then switches its own object off.
#include "ui/dev/LevelTestButton.h"

#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"

namespace game {

// Gives developers buttons that rewrite the saved level and switch the interface flag. Start
// labels and wires everything, then hides the object holding this component. After that the taps
// do the work: ChangeLevel writes the save, TurnOffUI and TurnOnUI set uiOff, and OpenPannel and
// ClosePannel toggle the separate panel object.
void LevelTestButton::Fields(engine::FieldVisitor& v) {
    v("clickFB", clickFB);
    v("pannel", pannel);
    v("openlevelSelecPannel_Btn", openlevelSelecPannel_Btn);
    v("closeLevelSelecPannel_Btn", closeLevelSelecPannel_Btn);
    v("turnOffUIButton", turnOffUIButton);
    v("turnOnUIButotn", turnOnUIButotn);
    v("levelButtons", levelButtons);
    v("text", text);
}

void LevelTestButton::Methods(engine::MethodTable& m) {
    m("ChangeLevel", &LevelTestButton::ChangeLevel);
    m("TurnOffUI", &LevelTestButton::TurnOffUI);
    m("TurnOnUI", &LevelTestButton::TurnOnUI);
    m("OpenPannel", &LevelTestButton::OpenPannel);
    m("ClosePannel", &LevelTestButton::ClosePannel);
}

// Start reads text[i] for every level button without a bounds check, so the two lists must have
// equal length.
void LevelTestButton::Validate(const engine::ContentCheck& check) const {
    if (text.size() != levelButtons.size())
        check.Fail("text", "needs one label per level button (" +
                               engine::ToInvariant(int(levelButtons.size())) + "), has " +
                               engine::ToInvariant(int(text.size())));
}

void LevelTestButton::Start() {
    saveAndLoad = SaveAndLoad::instance();
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        // Levels are stored from 0 and shown from 1: the first button reads "1" and saves 0. The
        // constant is copied into the listener, so each button keeps its own level.
        const int level = static_cast<int>(i);
        if (engine::Text* label = text[i].get()) label->SetText(engine::ToInvariant(level + 1));
        if (engine::Button* button = levelButtons[i].get())
            button->AddListener(this, [this, level] { ChangeLevel(level); });
    }
    if (engine::Button* b = openlevelSelecPannel_Btn.get()) b->AddListener(this, [this] { OpenPannel(); });
    if (engine::Button* b = closeLevelSelecPannel_Btn.get()) b->AddListener(this, [this] { ClosePannel(); });
    if (engine::Button* b = turnOffUIButton.get()) b->AddListener(this, [this] { TurnOffUI(); });
    if (engine::Button* b = turnOnUIButotn.get()) b->AddListener(this, [this] { TurnOnUI(); });
    // Comes last, once all listeners are in place.
    object().SetActive(false);
}

// The effect is optional; with clickFB empty the buttons still work, without it.
void LevelTestButton::PlayClick() {
    if (engine::EffectSequence* click = clickFB.get()) click->Play();
}

// Saves the choice without loading a scene. The win count is set along with the index, and the
// after-win chain branches on that count: choosing index 2 makes a chain that starts from this
// save show the rating prompt, and index 3 the chests.
void LevelTestButton::ChangeLevel(int level) {
    PlayClick();
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    save->gunSaveClass.currentLevelIndex = level;
    save->gunSaveClass.level_Tracking_AfterPassedAllLevels = level;
    save->Save();
}

// Changes the record in memory; unlike ChangeLevel, it does not call Save.
void LevelTestButton::TurnOffUI() {
    PlayClick();
    if (SaveAndLoad* save = saveAndLoad.get()) save->gunSaveClass.uiOff = true;
}

void LevelTestButton::TurnOnUI() {
    PlayClick();
    if (SaveAndLoad* save = saveAndLoad.get()) save->gunSaveClass.uiOff = false;
}

// Opening and closing leave the save alone and play no click effect.
void LevelTestButton::OpenPannel() {
    if (engine::SceneObject* panel = pannel.get()) panel->SetActive(true);
}

void LevelTestButton::ClosePannel() {
    if (engine::SceneObject* panel = pannel.get()) panel->SetActive(false);
}

}  // namespace game
