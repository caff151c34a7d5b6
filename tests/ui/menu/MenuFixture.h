// MenuFixture: the menu scene on a fresh process, with helpers to reach its objects, run rewarded
// advertisements through the real ads facade and read the save file.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/AdsUtility.h"
#include "services/AnalyticsController.h"
#include "services/MediationAdsManager.h"
#include "support/GameHarness.h"
#include "ui/menu/TutorialManager.h"

namespace test {

class MenuTest : public testing::Test {
protected:
    /// Writes a record to the save file as an earlier session would have, then enters the menu.
    template <class Edit>
    void OpenMenuWith(Edit edit) {
        game::GunSaveClass record = game::GunSaveClass::FirstRun();
        edit(record);
        engine::WriteJsonAtomic(process.SavePath(), record.ToJson());
        OpenMenu();
    }
    void OpenMenu() {
        engine::Time::ResetTimeScale();
        harness.LoadScene("Menu Scene");
        harness.Frame();
    }
    game::GunSaveClass& Record() { return game::SaveAndLoad::instance()->gunSaveClass; }
    engine::Json SavedFile() const {
        return engine::ParseJson(engine::ReadFile(process.SavePath()).value_or("")).value_or(engine::Json());
    }
    engine::SceneObject* Object(const std::string& name) {
        engine::SceneObject* o = harness.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    bool Shown(const std::string& name) {
        engine::SceneObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    engine::Button* ButtonOf(const std::string& name) { return Object(name)->GetComponent<engine::Button>(); }
    std::string TextOf(const std::string& name) { return Object(name)->GetComponent<engine::Text>()->text; }
    /// Taps the button where the player would; fails when something covers it or it is dead.
    void Tap(const std::string& name) {
        EXPECT_NE(harness.engine().System<engine::UiSystem>().TapObject(name), nullptr) << name;
        harness.Frame();
    }
    int Raised(game::MenuSceneEvent event) { return game::EventManagerMenuScene::RaisedCount(event); }
    /// After the first three won levels the highlight lets nothing else be pressed: the player opens
    /// the highlighted shop and closes it again first.
    void FollowTheHighlight() {
        auto* tutorial = harness.engine().Find<game::TutorialManager>();
        ASSERT_NE(tutorial, nullptr);
        if (!tutorial->focusObject->activeInHierarchy()) return;
        const std::string shop = tutorial->unMaskTarget->target->object().name();
        Tap(shop);
        // "OpenGunShopButton" is closed by "CloseGunShopButton", and so on.
        Tap("Close" + shop.substr(4));
        harness.Seconds(0.5);
    }

    /// Starts the ad-mediation manager (as the services bootstrap does) and waits for a rewarded ad.
    void StartAds() {
        game::AnalyticsController::Instance();
        game::AdsUtility::Initiate(false);
        for (int i = 0; i < 600 && !game::AdsUtility::IsRewardedAdsReady(); ++i) harness.Frame();
        ASSERT_TRUE(game::AdsUtility::IsRewardedAdsReady());
    }
    /// Lets an opened rewarded ad play to its end and its reward action run.
    /// Frames of `dt` seconds (the harness step when 0).
    void WatchAd(double dt = 0) {
        const auto frame = [&] { dt > 0 ? harness.Frame(dt) : harness.Frame(); };
        for (int i = 0; i < 10 && !sdk().modal(); ++i) frame();
        ASSERT_TRUE(sdk().modal()) << "no advertisement opened";
        while (sdk().modal()) frame();
        // The reward action runs 0.25 s of real time after the reward.
        for (double t = 0; t<0.4; t += dt> 0 ? dt : harness.step()) frame();
    }
    engine::SdkSystem& sdk() { return harness.engine().System<engine::SdkSystem>(); }
    std::string ActiveScene() { return engine::Scene::ActiveSceneName(); }

    GameProcess process;
    Harness harness{GameOptions()};
};

}  // namespace test
