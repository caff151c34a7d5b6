// The services bootstrap of the menu scene: launch count, the persistent service object, the loading
// cover with its app-open tries, the analytics continuation and the grants of bought products.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalStore.h"
#include "platform/storage/File.h"
#include "services/MobileAdsManager.h"
#include "services/SdkHandler.h"
#include "services/ServicesFixture.h"

namespace test {
namespace {

using game::SdkHandler;

// Each test prepares the save file or the sdk script first and only then loads the menu scene,
// because the load starts the bootstrap and later changes would miss it. The helpers then look at
// the outcome from three sides: the save file on disk, the live scene objects, and the calls the
// local sdk recorded.
class Bootstrap : public ServicesTest {
protected:
    // A save file from earlier launches.
    void EarlierLaunches(int sessions) {
        // The record is written in the form the game itself saves, so a following menu load
        // continues from it: with sessions 1 stored here, that launch stores 2.
        game::GunSaveClass record;
        record.InitializeGuns();
        record.sessionCount = sessions;
        engine::WriteFileAtomic(process.SavePath(), record.ToJson().dump());
    }
    int SavedSessions() {
        // The count is read back from disk rather than from the live record, which proves that it
        // was saved. Both results are dereferenced unchecked, so the file must exist and parse
        // before this is called.
        return game::GunSaveClass::FromJson(*engine::ParseJson(*engine::ReadFile(process.SavePath())))
            .sessionCount;
    }
    engine::SceneObject* Cover() { return harness.Find("LoadingImage"); }
    std::size_t AppOpenShows() { return Calls("ShowAd.appOpen"); }
    // Game seconds until the cover went down, or -1.
    double CoverSeconds(double limit) {
        // The cover is looked up again after it went down, so the search must also find inactive
        // objects, and the scene holding it has to be loaded.
        const double start = harness.engine().time().time;
        while (harness.engine().time().time - start < limit) {
            harness.Frame();
            if (!Cover()->activeSelf()) return harness.engine().time().time - start;
        }
        // A timeout gives -1, which fails the near-5 check as well as the at-least-7 check, so a
        // cover that never lifts cannot pass unnoticed.
        return -1;
    }
    std::size_t ServiceObjects() {
        // Counting by object name makes a second service object visible: if another menu visit
        // built one, the result would be 2 even though lookups through the instance still worked.
        std::size_t n = 0;
        for (auto* a : harness.engine().FindAll<game::AnalyticsController>())
            if (a->object().name() == "sdk") ++n;
        return n;
    }
};

TEST_F(Bootstrap, TheFirstLaunchCountsItselfCreatesTheServicesAndCoversTheMenuForFiveSeconds) {
    harness.LoadScene("Menu Scene");
    EXPECT_EQ(SavedSessions(), 1);
    ASSERT_TRUE(Cover()->activeSelf());
    // The banner may not exist yet, so the pointer is tested before its flag; both a missing and a
    // hidden banner satisfy the check.
    EXPECT_FALSE(sdk.localAdMediation().banner(BannerUnit()) &&
                 sdk.localAdMediation().banner(BannerUnit())->visible);
    engine::SceneObject* services = harness.Find("sdk");
    ASSERT_TRUE(services);
    EXPECT_TRUE(services->GetComponent<game::AnalyticsController>());
    EXPECT_TRUE(services->GetComponent<game::MediationAdsManager>());
    EXPECT_TRUE(services->GetComponent<game::RemoteConfigController>());
    EXPECT_TRUE(services->GetComponent<game::MobileAdsManager>());
    EXPECT_EQ(sdk.calls().Count("adMediation", "Initialize"), 1u);
    EXPECT_NEAR(CoverSeconds(10), 5.0, 0.05);
    EXPECT_EQ(AppOpenShows(), 0u);
    // The banner appears one frame after the cover is gone, so checking it without this step would
    // be too early.
    harness.Frame();
    EXPECT_TRUE(sdk.localAdMediation().banner(BannerUnit())->visible);
}

TEST_F(Bootstrap, ALaterLaunchCoversForSevenSecondsAndShowsOneAppOpenAd) {
    EarlierLaunches(1);
    harness.LoadScene("Menu Scene");
    EXPECT_EQ(SavedSessions(), 2);
    // Only a lower bound of 7 s is checked here, while the limit of 15 s turns an endless cover
    // into a failure.
    const double seconds = CoverSeconds(15);
    EXPECT_GE(seconds, 7.0);
    EXPECT_EQ(AppOpenShows(), 1u);
}

TEST_F(Bootstrap, TheCoverWaitsForTheMediationServiceToStart) {
    // Nine seconds is longer than the first launch's five-second cover, so at 8 s only the
    // unfinished start can still hold the cover up. At 9.5 s both conditions are met.
    sdk.script().adMediation.startDelay = engine::SdkDelay{9};
    harness.LoadScene("Menu Scene");
    harness.Seconds(8);
    EXPECT_TRUE(Cover()->activeSelf());
    harness.Seconds(1.5);
    EXPECT_FALSE(Cover()->activeSelf());
}

TEST_F(Bootstrap, ReturningToTheMenuStartsNothingAgain) {
    harness.LoadScene("Menu Scene");
    // Six seconds outlast the first cover, so a cover seen after the second menu load could only
    // come from the bootstrap running again.
    harness.Seconds(6);
    harness.LoadScene("Main Play Scene");
    harness.Frame();
    harness.LoadScene("Menu Scene");
    harness.Frames(3);
    EXPECT_EQ(SavedSessions(), 1);
    EXPECT_EQ(ServiceObjects(), 1u);
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_EQ(sdk.calls().Count("store", "Initialize"), 1u);
    EXPECT_EQ(sdk.calls().Count("adMediation", "Initialize"), 1u);
}

TEST_F(Bootstrap, AnalyticsReadinessStartsRemoteConfigurationAndSetsTheUserId) {
    harness.LoadScene("Menu Scene");
    // The controller exists right after the load, but its fetch is not complete yet. This check
    // shows that the later true value comes from the elapsed second and is no initial state.
    EXPECT_FALSE(game::RemoteConfigController::Instance()->OnFetchCompleted);
    harness.Seconds(1);
    EXPECT_TRUE(game::RemoteConfigController::Instance()->OnFetchCompleted);
    bool userSet = false;
    // Lines that hold an event are skipped, so a userId carried inside some event does not count
    // as the user id having been set.
    for (const auto& line : sdk.localAnalytics().lines())
        if (line.contains("userId") && !line.contains("event") &&
            line["userId"] == engine::App::DeviceUniqueIdentifier())
            userSet = true;
    EXPECT_TRUE(userSet);
}

TEST_F(Bootstrap, AnalyticsThatNeverBecomesReadyLeavesRemoteConfigurationAlone) {
    sdk.script().analytics.dependencyStatus = 3;
    harness.LoadScene("Menu Scene");
    harness.Seconds(2);
    EXPECT_FALSE(game::RemoteConfigController::Instance()->OnFetchCompleted);
}

TEST_F(Bootstrap, TheGrantCreditsOnlyMoneyPacksButRefreshesTheLabelsForEveryPurchase) {
    harness.LoadScene("Menu Scene");
    game::GunSaveClass& record = game::SaveAndLoad::instance()->gunSaveClass;
    // The starting balance is taken as it is, so the test depends only on the differences. The
    // packs add up to 20000, 70000 and 220000 above it, and the last row leaves it at 220000.
    const int before = record.currentMoney;
    const std::vector<game::StoreProductEntry> catalogue =
        harness.engine().Find<SdkHandler>()->storeCatalogue->products;
    struct Row {
        const char* id;
        int money;
    };
    int expected = before;
    int events = 0;
    for (Row row :
         {Row{"pack_1", 20000}, Row{"pack_2", 50000}, Row{"pack_3", 150000}, Row{"remove_ads", 0}}) {
        engine::Product product;
        product.definition.id = row.id;
        SdkHandler::OnIAPProductPurchased(catalogue, product);
        expected += row.money;
        ++events;
        EXPECT_EQ(record.currentMoney, expected) << row.id;
        // The raised count must equal the number of grants so far, including the one that adds no
        // money. It also requires that loading the scene raised this event zero times.
        EXPECT_EQ(game::EventManagerMenuScene::RaisedCount(game::MenuSceneEvent::onMoneyChange), events)
            << row.id;
    }
}

}  // namespace
}  // namespace test
