// Menu settings: the three switches show and apply the saved flags, save on every press, the version
// label and the privacy page, and the collapsible banner asked for on every close.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/LocalDeviceServices.h"
#include "platform/sdk/LocalMobileAds.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/storage/File.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/ServicesProcessState.h"
#include "support/GameHarness.h"
#include "ui/menu/SettingMenuSceneController.h"

namespace {

// Drives the settings panel of the real menu scene through taps on named objects and checks what
// each tap leaves behind. A test enters the menu, opens the panel, taps, and then compares up to
// four places: the live save record, the save file on disk, the effect log and the active state of
// the objects. EnterMenu has to come first, because the record and the panel come with the scene.
// The effect log keeps growing, so it is cleared just before the stretch a test wants to count.
// The banner tests add a services reset and read the local ads system instead.
class MenuSettings : public testing::Test {
protected:
    /// Loads the menu; `beforeFirstFrame` may change the record before the panel reads it.
    void EnterMenu(const std::function<void(game::GunSaveClass&)>& beforeFirstFrame = nullptr) {
        // The order matters: the scene load brings the save record, the callback edits it, and the
        // first frame lets the panel act on it. Clearing the log just before that frame makes
        // Plays count from the panel's start.
        harness.LoadScene("Menu Scene");
        if (beforeFirstFrame) beforeFirstFrame(game::SaveAndLoad::instance()->gunSaveClass);
        effects().ClearLog();
        harness.Frame();
    }
    engine::EffectSystem& effects() { return harness.engine().System<engine::EffectSystem>(); }
    engine::UiSystem& ui() { return harness.engine().System<engine::UiSystem>(); }
    // Counts "Play" entries only, so other steps logged for the same sequence do not raise the
    // number.
    int Plays(const std::string& sequence) {
        return static_cast<int>(
            std::count_if(effects().log().begin(), effects().log().end(),
                          [&](const auto& e) { return e.sequence == sequence && e.step == "Play"; }));
    }
    // True only if the object and all its parents are active, so a face inside a closed panel
    // counts as not shown. The object must exist, as the result of Find is not checked here.
    bool Shown(const std::string& name) { return harness.Find(name)->activeInHierarchy(); }
    // Reads the file from disk anew on each call. A file that cannot be read becomes an empty
    // object, so a missing save shows up as a failed comparison on the key.
    engine::Json SavedFile() {
        auto text = engine::ReadFile(process.SavePath());
        return engine::Json::parse(text.value_or("{}"));
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on. The half second
    // gives the opening time to run before the next tap.
    void OpenPanel() {
        ASSERT_NE(ui().TapObject("SettingsOpenButton"), nullptr);
        harness.Seconds(0.5);
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

struct SwitchRow {
    const char* on;   // face shown while the flag is on
    const char* off;  // face shown while it is off
    const char* onSequence;
    const char* offSequence;
    const char* saveKey;
    // A pointer to member, so one loop can read a different flag of the same record with
    // `.*row.flag`.
    bool game::GunSaveClass::*flag;
};

// Each row ties together the names that belong to one switch. A new switch needs one row here, and
// the loops and the parameterised test then cover it.
const SwitchRow kSwitches[] = {
    {"MusicOn", "MusicOff", "MusicUnMute", "MusicMute", "isMusicOn", &game::GunSaveClass::isMusicOn},
    {"SoundOn", "SoundOff", "SfxUnMute", "SfxMute", "isSfxOn", &game::GunSaveClass::isSfxOn},
    {"VibrationOn", "VibrationOff", "HapticOn", "HapticOff", "isHapticOn", &game::GunSaveClass::isHapticOn},
};

TEST_F(MenuSettings, FirstRunShowsEverySwitchOnAndPlaysTheOnSequences) {
    EnterMenu();
    for (const SwitchRow& row : kSwitches) {
        // No callback was given, so these are the values the record has with nothing saved: all
        // three must start as on.
        EXPECT_TRUE(game::SaveAndLoad::instance()->gunSaveClass.*row.flag) << row.on;
        EXPECT_EQ(Plays(row.onSequence), 1) << row.onSequence;
        EXPECT_EQ(Plays(row.offSequence), 0) << row.offSequence;
        ASSERT_NE(harness.Find(row.on), nullptr);
        // activeSelf and not Shown: the panel is still closed here, and the face's own flag can be
        // read whatever its parents' state.
        EXPECT_TRUE(harness.Find(row.on)->activeSelf()) << row.on;
        EXPECT_FALSE(harness.Find(row.off)->activeSelf()) << row.off;
    }
    EXPECT_EQ(harness.Find("VersionLabel")->GetComponent<engine::Text>()->text, engine::App::Version());
    EXPECT_FALSE(Shown("SettingPanel"));
}

TEST_F(MenuSettings, SavedOffFlagsShowTheOffFacesAndPlayTheOffSequences) {
    // The flags are changed in memory only, before the panel's first frame, which stands for a
    // player who switched them off earlier.
    EnterMenu([](game::GunSaveClass& record) {
        record.isMusicOn = false;
        record.isSfxOn = false;
        record.isHapticOn = false;
    });
    for (const SwitchRow& row : kSwitches) {
        EXPECT_EQ(Plays(row.offSequence), 1) << row.offSequence;
        EXPECT_EQ(Plays(row.onSequence), 0) << row.onSequence;
        EXPECT_FALSE(harness.Find(row.on)->activeSelf()) << row.on;
        EXPECT_TRUE(harness.Find(row.off)->activeSelf()) << row.off;
    }
}

// Runs the same test once for each row, each time with a process and harness of its own, so one
// switch's saved state cannot reach the next.
class MenuSettingsSwitch : public MenuSettings, public testing::WithParamInterface<SwitchRow> {};

TEST_P(MenuSettingsSwitch, EachPressFlipsTheFaceAppliesTheSettingAndSavesAtOnce) {
    const SwitchRow row = GetParam();
    EnterMenu();
    OpenPanel();
    // Entering the menu has already played the on sequence once. Without this the count after the
    // second press would be 2 instead of 1.
    effects().ClearLog();

    ASSERT_NE(ui().TapObject(row.on), nullptr);
    EXPECT_FALSE(game::SaveAndLoad::instance()->gunSaveClass.*row.flag);
    // The file is read straight after the tap, with no frame run by the test in between, so a save
    // put off until later would fail here.
    EXPECT_EQ(SavedFile()[row.saveKey], false);
    EXPECT_EQ(Plays(row.offSequence), 1);
    EXPECT_FALSE(Shown(row.on));
    EXPECT_TRUE(Shown(row.off));

    // The first press swapped the faces, so the second has to hit the off face. Together the two
    // presses cover both directions and end where they began.
    ASSERT_NE(ui().TapObject(row.off), nullptr);
    EXPECT_TRUE(game::SaveAndLoad::instance()->gunSaveClass.*row.flag);
    EXPECT_EQ(SavedFile()[row.saveKey], true);
    EXPECT_EQ(Plays(row.onSequence), 1);
    EXPECT_TRUE(Shown(row.on));
    EXPECT_FALSE(Shown(row.off));
}

// The on face's name becomes the test's suffix, for example MusicOn. Names must be unique and free
// of punctuation, so keep that in mind for new rows.
INSTANTIATE_TEST_SUITE_P(Switches, MenuSettingsSwitch, testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.on); });

/// The menu as a first launch enters it: the bootstrap starts the second ads manager, which loads
/// the adaptive banner at once and a hidden collapsible one 5 s later.
class MenuSettingsWithBanners : public MenuSettings {
protected:
    // Runs after the base has built the harness but before any scene is loaded, so the menu finds
    // the services not yet started.
    MenuSettingsWithBanners() { game::ResetServicesProcessState(); }

    // Returns copies in the order the ads system lists them. Destroyed banners stay in that list,
    // so the size counts all loads so far and index 0 is the oldest. Call it again after each
    // step, as an earlier result does not change.
    std::vector<engine::LocalMobileAds::BannerSnapshot> Views(bool collapsible) {
        std::vector<engine::LocalMobileAds::BannerSnapshot> out;
        for (const auto& view : harness.engine().System<engine::SdkSystem>().localMobileAds().banners())
            if (view.lastRequest.extras.count("collapsible") == (collapsible ? 1u : 0u)) out.push_back(view);
        return out;
    }
    void Close() { ASSERT_NE(ui().TapObject("CloseButton"), nullptr); }
};

TEST_F(MenuSettingsWithBanners, EveryCloseShowsTheCollapsibleBannerAndLoadsTheNextFiveRealSecondsLater) {
    EnterMenu();
    // The hidden banner comes 5 s after the start, so 7 s leaves a margin for it to load.
    harness.Seconds(7);  // past the loading cover; both banners of the start-up have loaded
    ASSERT_EQ(Views(false).size(), 1u);
    ASSERT_EQ(Views(true).size(), 1u);
    EXPECT_TRUE(Views(true)[0].loaded);
    EXPECT_FALSE(Views(true)[0].visible);

    OpenPanel();
    Close();
    EXPECT_TRUE(Views(true)[0].visible) << "the banner loaded at start-up shows at once";
    ASSERT_EQ(Views(false).size(), 2u) << "the adaptive banner is replaced";
    EXPECT_TRUE(Views(false)[0].destroyed);
    harness.Seconds(1);
    EXPECT_FALSE(Shown("SettingPanel"));  // the closing sequence takes it away

    // A second close inside the wait restarts it: one routine, paused game time or not.
    engine::Time::SetPaused(true);
    // The second close falls 1.5 s after the first: 1 s of waiting plus 0.5 s in OpenPanel. At the
    // 4.9 s check the first close is 6.4 s old, so a wait that had not been restarted would
    // already have loaded a second banner.
    OpenPanel();
    Close();
    EXPECT_EQ(Views(false).size(), 3u);
    harness.Seconds(4.9);
    EXPECT_EQ(Views(true).size(), 1u) << "the shown banner stays up for 5 s after the last close";
    // Brings the time since the last close to 5.1 s, just past the wait.
    harness.Seconds(0.2);
    ASSERT_EQ(Views(true).size(), 2u);
    EXPECT_TRUE(Views(true)[0].destroyed);
    EXPECT_FALSE(Views(true)[1].visible) << "the next one loads hidden";
    EXPECT_EQ(Views(true)[1].lastRequest.extras.at("collapsible"), "bottom");
    harness.Seconds(1.5);
    EXPECT_EQ(Views(true).size(), 2u) << "one routine: no second load";
    engine::Time::SetPaused(false);
}

TEST_F(MenuSettings, ClosingWithoutTheAdsManagerIsHarmless) {
    EnterMenu();
    OpenPanel();
    ASSERT_NE(ui().TapObject("CloseButton"), nullptr);
    // Longer than the 5 s wait after a close, so a delayed banner load would also have had its
    // turn before the log is checked.
    harness.Seconds(6);
    EXPECT_TRUE(harness.LogLines(engine::LogLevel::Error).empty());
}

TEST_F(MenuSettings, PrivacyButtonOpensThePolicyPageInTheBrowser) {
    EnterMenu();
    OpenPanel();
    ASSERT_NE(ui().TapObject("PrivacyPolicyButton"), nullptr);
    const auto& opened = harness.engine().System<engine::SdkSystem>().localBrowser().opened();
    ASSERT_EQ(opened.size(), 1u);
    // Compared with the controller's own field, so the address can change in one place without an
    // edit here.
    EXPECT_EQ(opened[0], harness.engine().Find<game::SettingMenuSceneController>()->privacyPolicyUrl);
}

}  // namespace
