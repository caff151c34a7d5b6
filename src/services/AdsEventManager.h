// AdsEventManager: the advertisement events both ad managers raise, as hooks for interface code.
#pragma once

#include "platform/scene/Signal.h"

namespace game {

// Relays advertisement events from the code that reports them to the code that listens. Listeners
// connect to a signal, reporters call the matching Notify method, and Raise passes the values on.
// The signals are inline statics, so the whole process shares one set, and no instance is needed
// on either side.
class AdsEventManager {
public:
    inline static engine::Signal<float> OnBannerResized;  // banner height in pixels
    inline static engine::Signal<> OnAppOpenAdReadyToShow;
    inline static engine::Signal<> OnAppOpenAdClosed;
    inline static engine::Signal<> OnInterstitialAdRecordImpression;
    inline static engine::Signal<> OnRewardedAdRecordImpression;
    inline static engine::Signal<> OnRewardedAdRewardedAdSucceeded;
    inline static engine::Signal<bool> OnRewardedAdStateChanged;  // false: starts showing, true: loaded
    inline static engine::Signal<> OnRewardedAdsNotReadyCauseNoInternet;
    inline static engine::Signal<> OnRewardedAdsNotReadyCauseLoading;

    static void NotifyEventBannerResized(float height) { Raise(OnBannerResized, height); }
    static void NotifyEventAppOpenAdReadyToShow() { Raise(OnAppOpenAdReadyToShow); }
    static void NotifyEventAppOpenAdClosed() { Raise(OnAppOpenAdClosed); }
    static void NotifyEventInterstitialAdRecordImpression() { Raise(OnInterstitialAdRecordImpression); }
    static void NotifyEventRewardedAdRecordImpression() { Raise(OnRewardedAdRecordImpression); }
    static void NotifyEventRewardedAdSucceeded() { Raise(OnRewardedAdRewardedAdSucceeded); }
    static void NotifyEventRewardedAdStateChanged(bool ready) { Raise(OnRewardedAdStateChanged, ready); }
    // The method and its signal are worded differently: listeners for this case connect to
    // OnRewardedAdsNotReadyCauseNoInternet.
    static void NotifyEventRewardedAdsNotReadyCauseInternetNotReachable() {
        Raise(OnRewardedAdsNotReadyCauseNoInternet);
    }
    static void NotifyEventRewardedAdsNotReadyCauseLoading() { Raise(OnRewardedAdsNotReadyCauseLoading); }

    /// Tests start each engine as a fresh process would: no subscribers.
    static void ResetProcessState() {
        // Each signal declared above needs its own line here; one left out would carry its
        // handlers into the next test.
        OnBannerResized.Clear();
        OnAppOpenAdReadyToShow.Clear();
        OnAppOpenAdClosed.Clear();
        OnInterstitialAdRecordImpression.Clear();
        OnRewardedAdRecordImpression.Clear();
        OnRewardedAdRewardedAdSucceeded.Clear();
        OnRewardedAdStateChanged.Clear();
        OnRewardedAdsNotReadyCauseNoInternet.Clear();
        OnRewardedAdsNotReadyCauseLoading.Clear();
    }

private:
    // Two separate packs let the signal's types and the passed values be deduced independently, so
    // a merely convertible argument still compiles.
    template <class... Args, class... Values>
    static void Raise(engine::Signal<Args...>& event, Values... values) {
        // Without handlers the event is dropped, not stored, so a later subscriber does not learn
        // of it.
        if (event.HasHandlers()) event.Emit(values...);
    }
};

}  // namespace game
