// LevelUiFixture: the real play scene entered from the menu (whose save object stays), with the
// ad-mediation manager optionally started and past its start window so rewarded ads and
// interstitials are ready, plus helpers to watch a full-screen ad through.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/SaveAndLoad.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsUtility.h"
#include "services/AnalyticsController.h"
#include "support/GameHarness.h"

namespace test {

class LevelUi : public testing::Test {
protected:
    LevelUi() { sdk.SetManualUtc(1'700'000'000'000); }

    /// The menu's save object with the given counts, ads started when asked, then the play scene.
    game::GunSaveClass& Enter(int wins = 0, int levelIndex = 0, bool ads = false) {
        engine::Time::ResetTimeScale();
        harness.LoadScene("Menu Scene");
        record = &game::SaveAndLoad::instance()->gunSaveClass;
        record->level_Tracking_AfterPassedAllLevels = wins;
        record->currentLevelIndex = levelIndex;
        if (ads) {
            game::AnalyticsController::Instance();
            game::AdsUtility::Initiate(false);
            harness.Seconds(10.1);  // past the interstitial start window, every format loaded
        }
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Frame();
        return *record;
    }
    engine::SceneObject* Object(const std::string& name) const {
        engine::SceneObject* found = harness.Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    engine::Button* ButtonNamed(const std::string& name) const {
        return Object(name)->GetComponent<engine::Button>();
    }
    void Click(const std::string& name) { ButtonNamed(name)->Click(); }
    bool Shown(const std::string& name) const { return Object(name)->activeInHierarchy(); }
    std::string TextOf(const std::string& name) const {
        return Object(name)->GetComponent<engine::Text>()->text;
    }
    engine::Json SavedFile() const {
        return engine::ParseJson(engine::ReadFile(process.SavePath()).value_or("")).value_or(engine::Json());
    }
    std::string SceneName() { return harness.engine().activeScene().name(); }
    /// Frames until a full-screen placeholder opens (false when none does).
    bool AdOpens(int frames = 10) {
        for (int i = 0; i < frames && !sdk.modal(); ++i) harness.Frame();
        return sdk.modal().has_value();
    }
    /// Runs an open placeholder to its end and the closing notifications after it.
    void FinishAd() {
        while (sdk.modal()) harness.Frame();
        harness.Frames(2);
    }

    GameProcess process;
    Harness harness{GameOptions()};
    engine::SdkSystem& sdk = harness.engine().System<engine::SdkSystem>();
    game::GunSaveClass* record = nullptr;
};

}  // namespace test
