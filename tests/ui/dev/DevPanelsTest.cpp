// The developer panels as the play scene carries them: level select, the save keys, the gun and power
// selectors, the interface switch and the frame-rate label; only a game started with --dev has them.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ContentError.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameHarness.h"
#include "ui/dev/FPSCounter.h"
#include "ui/dev/GunSelector.h"
#include "ui/dev/LevelTestButton.h"
#include "ui/dev/NavigationTest.h"
#include "ui/dev/PowerSystemSelector.h"
#include "ui/dev/ResetSaveFileAAA.h"
#include "ui/dev/TestUIOff.h"
#include "ui/hud/UIManager.h"

using engine::SceneObject;
using game::EventManager;
using game::EventManagerMenuScene;
using game::MenuSceneEvent;
using game::PlaySceneEvent;

namespace {

// Runs the developer panels inside the real play scene and compares the save record in memory with
// the JSON on disk, since some controls write the file and others change only the record. Open
// turns developer mode on, loads the menu so that its save object exists, takes the record from it
// and then enters the play scene; a test calls it before touching any control. The PlayerGame
// fixture takes the opposite side: it leaves the developer switch alone, visits each scene in the
// content folder and expects no active developer object and no effect from the keys.
class DevPanels : public testing::Test {
protected:
    /// A level entered from the menu, with the play scene's developer panels past their first frame.
    void Open(bool uiOff = false) {
        engine::App::SetDeveloperMode(true);
        engine::Time::ResetTimeScale();
        harness.LoadScene("Menu Scene");
        record = &game::SaveAndLoad::instance()->gunSaveClass;
        // The record exists only once the menu has loaded, and the flag has to be in it before the
        // play scene's first frame, so this line belongs between the two loads.
        record->uiOff = uiOff;
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Frame();
        panels = harness.Find("DevPanels");
        // ASSERT_NE returns from the function it stands in, which therefore must return void; the
        // record and the panels are handed over through members instead.
        ASSERT_NE(panels, nullptr) << "the play scene carries the developer panels";
    }
    engine::Json SavedFile() const {
        // Reads the disk afresh on each call. A file that cannot be read or parsed gives a default
        // Json instead of an error here.
        return engine::ParseJson(engine::ReadFile(process.SavePath()).value_or("")).value_or(engine::Json());
    }
    // The lookup also finds inactive objects, such as the closed level-select panel. The name must
    // exist in the scene, because the result is used without a null check.
    template <class T>
    T* Find(const char* name) const {
        return harness.Find(name)->GetComponent<T>();
    }
    engine::Button* ButtonNamed(const std::string& name) const { return Find<engine::Button>(name.c_str()); }
    // The press is handled during the frame that follows it. No release is sent, and two calls
    // with the same key still count as two presses.
    void Key(const char* key) {
        harness.engine().System<engine::InputSystem>().KeyDown(key);
        harness.Frame();
    }

    // Declared before the harness so that it is constructed first and destroyed last, around the
    // harness's whole lifetime.
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    game::GunSaveClass* record = nullptr;
    SceneObject* panels = nullptr;
};

// Buttons and saved fields count from zero while labels count from one: LevelButton3 reads "4",
// stores 3 in both fields, and the next level's text reads "Level: 4".
TEST_F(DevPanels, LevelButtonFourSetsBothLevelFieldsSoTheNextLevelShowsLevelFour) {
    Open();
    SceneObject* panel = harness.Find("LevelSelectPanel");
    EXPECT_FALSE(panel->activeSelf());  // hidden once wired
    ButtonNamed("OpenLevelSelect")->Click();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Find<engine::Text>("LevelButton3Label")->text, "4");
    ButtonNamed("LevelButton3")->Click();
    EXPECT_EQ(SavedFile()["currentLevelIndex"], 3);
    EXPECT_EQ(SavedFile()["level_Tracking_AfterPassedAllLevels"], 3);
    ButtonNamed("CloseLevelSelect")->Click();
    EXPECT_FALSE(panel->activeSelf());

    // The level text is checked on a freshly loaded scene, because the pick is meant for the next
    // level and not the one being played.
    harness.LoadScene("Main Play Scene");
    harness.Frame();
    EXPECT_EQ(game::UIManager::instance()->level_Txt->text, "Level: 4");
}

TEST_F(DevPanels, TheUiFlagSwitchesChangeTheRecordButNotTheFile) {
    Open();
    ButtonNamed("SaveUiOffButton")->Click();
    EXPECT_TRUE(record->uiOff);
    // The record already says true here, so a false from the file shows that the button did not
    // save. The default covers a file without the key.
    EXPECT_FALSE(SavedFile().value("uiOff", false));
    ButtonNamed("SaveUiOnButton")->Click();
    EXPECT_FALSE(record->uiOff);
}

// The save keys sit on the level-select panel, so a player's stray key press cannot touch the record.
TEST_F(DevPanels, SaveKeysDoNothingWhileTheLevelSelectPanelIsClosed) {
    Open();
    // Any amount unlike the first-run one would do: a working reset key would replace it, and a
    // working step key would raise the count to 1.
    record->currentMoney = 900;
    for (const char* key : {"i", "r"}) Key(key);
    EXPECT_EQ(record->level_Tracking_AfterPassedAllLevels, 0);
    EXPECT_EQ(record->currentMoney, 900);
}

TEST_F(DevPanels, LevelKeysStepTheCountAndSaveButNeverGoBelowZero) {
    Open();
    ButtonNamed("OpenLevelSelect")->Click();
    // The first press tries to go below zero and must leave 0. The next three go 1, 2, 1, and the
    // file has to hold that last value too.
    Key("u");
    EXPECT_EQ(record->level_Tracking_AfterPassedAllLevels, 0);
    Key("i");
    Key("i");
    Key("u");
    EXPECT_EQ(record->level_Tracking_AfterPassedAllLevels, 1);
    EXPECT_EQ(SavedFile()["level_Tracking_AfterPassedAllLevels"], 1);
}

TEST_F(DevPanels, ResetKeyRestoresTheFirstRunRecordInMemoryOnly) {
    Open();
    record->currentMoney = 900;
    record->currentLevelIndex = 5;
    ButtonNamed("OpenLevelSelect")->Click();
    Key("i");  // saves the 900 first
    Key("r");
    EXPECT_EQ(record->currentMoney, game::GunSaveClass::FirstRun().currentMoney);
    EXPECT_EQ(record->currentLevelIndex, 0);
    EXPECT_EQ(SavedFile()["currentMoney"], 900);
}

TEST_F(DevPanels, MoneyGiftUnlocksEveryGunAnnouncesItAndSaves) {
    Open();
    record->currentMoney = 40;
    // Called on the component directly, with the panel still closed. The gift adds 500, so 40
    // becomes 540 both in memory and on disk.
    Find<game::ResetSaveFileAAA>("LevelSelectPanel")->IncreaseMoneyAndBoosterAndPower();
    EXPECT_EQ(record->currentMoney, 540);
    EXPECT_EQ(EventManagerMenuScene::RaisedCount(MenuSceneEvent::onMoneyChange), 1);
    const engine::Json saved = SavedFile();
    EXPECT_EQ(saved["currentMoney"], 540);
    for (const auto& gun : saved["guns"]) EXPECT_TRUE(gun["unlocked"].get<bool>());
}

// One row of selector buttons. Button names are the prefix plus an index from 0 to count - 1, pick
// must lie in that range, and name becomes the test's suffix.
struct SelectorCase {
    const char* name;
    const char* buttonPrefix;
    int count;
    int pick;
    const char* saveKey;
    const char* logLine;
};

class Selector : public DevPanels, public testing::WithParamInterface<SelectorCase> {};

TEST_P(Selector, PickedButtonIsTheOnlyDisabledOneAndThePickIsSavedAndLogged) {
    const SelectorCase c = GetParam();
    Open();
    // Before the first pick no button is disabled, not even one for the item equipped in the save.
    for (int i = 0; i < c.count; ++i)
        EXPECT_TRUE(ButtonNamed(c.buttonPrefix + std::to_string(i))->interactable) << i;
    ButtonNamed(c.buttonPrefix + std::to_string(c.pick))->Click();
    for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(ButtonNamed(c.buttonPrefix + std::to_string(i))->interactable, i != c.pick) << i;
    EXPECT_EQ(SavedFile()[c.saveKey], c.pick);
    // The search compares whole lines, so the expected text must match the log exactly, including
    // the index at its end.
    const auto lines = harness.LogLines(engine::LogLevel::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Selector,
    testing::Values(SelectorCase{"Gun", "GunButton", 8, 5, "currentGunEquipped", "You are select gun:5"},
                    SelectorCase{"Power", "PowerButton", 4, 2, "currentPowerSystemEquipped",
                                 "You are select Power System:2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame-rate label stands in for the listed objects. Each switch must also raise its own event
// exactly once, so a doubled announcement fails as well.
TEST_F(DevPanels, HideAndShowSwitchTheListedObjectsAndTellThePlayBus) {
    Open();
    SceneObject* fps = harness.Find("FPSLabel");
    ButtonNamed("HideUiButton")->Click();
    EXPECT_FALSE(fps->activeSelf());
    EXPECT_EQ(EventManager::RaisedCount(PlaySceneEvent::onUIOff), 1);
    ButtonNamed("ShowUiButton")->Click();
    EXPECT_TRUE(fps->activeSelf());
    EXPECT_EQ(EventManager::RaisedCount(PlaySceneEvent::onUIOn), 1);
}

TEST_F(DevPanels, ASavedUiOffHidesTheInterfaceOnTheFirstFrame) {
    Open(true);
    EXPECT_FALSE(harness.Find("FPSLabel")->activeSelf());
    EXPECT_EQ(EventManager::RaisedCount(PlaySceneEvent::onUIOff), 1);
}

TEST_F(DevPanels, FrameRateLabelFollowsGameTimeAndHoldsWhilePaused) {
    Open();
    engine::Text* label = Find<engine::Text>("FPSLabel");
    // Long enough for the label to refresh at the harness's normal frame step, which it shows as
    // 64.
    harness.Seconds(0.3);
    EXPECT_EQ(label->text, "64");
    engine::Time::SetTimeScale(0);
    // A frame of a different length would pull the figure away from 64 if the label still measured
    // while game time stands still.
    harness.Frame(1.0 / 30);
    harness.Seconds(0.5);
    EXPECT_EQ(label->text, "64");
    // The time scale is static state that outlives this test's objects, so the pause is lifted
    // again.
    engine::Time::SetTimeScale(1);
}

// One matching component is enough. A new developer component has to be added to this list, or the
// player-game test will not notice it.
bool IsDeveloperObject(const SceneObject& o) {
    return o.GetComponent<game::FPSCounter>() || o.GetComponent<game::LevelTestButton>() ||
           o.GetComponent<game::ResetSaveFileAAA>() || o.GetComponent<game::GunSelector>() ||
           o.GetComponent<game::PowerSystemSelector>() || o.GetComponent<game::TestUIOff>() ||
           o.GetComponent<game::NavigationTest>();
}

// Lists the scene files by name without extension, so a new scene is covered without editing the
// test. Directory order is unspecified, and sorting keeps the order of the tests stable.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) / "scenes"))
        names.push_back(file.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PlayerGame : public testing::TestWithParam<std::string> {
protected:
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

// A player's game (no --dev): the scene, reached as a player reaches it, shows no developer object,
// and the developer keys leave the save alone.
TEST_P(PlayerGame, ShowsNoDeveloperObjectAndTheDeveloperKeysEditNothing) {
    harness.LoadScene("Menu Scene");
    // The menu always comes first because it brings the save object used below; when it is the
    // scene under test, it is not loaded a second time.
    if (GetParam() != "Menu Scene") harness.engine().LoadSceneNow(GetParam());
    harness.Seconds(1);
    // A scene may contain developer objects as long as they are inactive; only one that is both
    // active and carries such a component fails.
    for (SceneObject* o : harness.engine().activeScene().objects())
        EXPECT_FALSE(o->activeInHierarchy() && IsDeveloperObject(*o)) << o->name();

    game::GunSaveClass& record = game::SaveAndLoad::instance()->gunSaveClass;
    // These values differ from what the keys would leave behind, and the snapshot is taken after
    // setting them, so any edit shows up in the comparison.
    record.currentMoney = 700;
    record.boosterInventory_Amount[0] = 5;
    record.level_Tracking_AfterPassedAllLevels = 2;
    const auto before = record.ToJson();
    // The level keys add up to one step up, so working keys could not cancel each other out and
    // pass unnoticed.
    for (const char* key : {"r", "i", "u", "i"}) {
        harness.engine().System<engine::InputSystem>().KeyDown(key);
        harness.Frame();
    }
    EXPECT_EQ(record.ToJson(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, PlayerGame, testing::ValuesIn(SceneNames()), [](const auto& info) {
    std::string name = info.param;
    // GoogleTest allows only letters, digits and underscores in these names, so "Main Play Scene"
    // becomes "MainPlayScene".
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
});

// Needs no scene: the components are built by hand with mismatched sizes, three buttons against
// two labels, then one power button more than there are power systems.
TEST(DevPanelContent, LevelLabelsMustMatchTheButtonsAndRowsTheirChoices) {
    const engine::ContentCheck check("ui/dev_panels", "objects[0]");
    game::LevelTestButton levels;
    levels.levelButtons.resize(3);
    levels.text.resize(2);
    EXPECT_THROW(levels.Validate(check), engine::ContentError);
    game::PowerSystemSelector powers;
    powers.powerSelect_Btn.resize(game::GunSaveClass::kPowerSystemCount + 1);
    EXPECT_THROW(powers.Validate(check), engine::ContentError);
}

}  // namespace
