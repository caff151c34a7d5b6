// AdsUtility: forwarding to the ad-mediation manager, with the placement recorded first so the
// manager's reports for that advertisement carry it.
#include "services/AdsUtility.h"

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkSystem.h"
#include "services/AdsPosition.h"
#include "services/MediationAdsManager.h"
#include "services/MobileAdsManager.h"

namespace game {

void AdsUtility::Initiate(bool removeAds) {
    MediationAdsManager::Instance()->Initialize();
    MediationAdsManager::Instance()->SetRemovedAds(removeAds);
}

void AdsUtility::SetRemovedAds(bool flag) {
    MediationAdsManager::Instance()->SetRemovedAds(flag);
}

// With adsEnabled off the reward is granted at once, without an advertisement and without
// recording the placement.
void AdsUtility::ShowRewardedAds(const std::string& position, std::function<void()> succeeded) {
    if (!adsEnabled) {
        if (succeeded) succeeded();
        return;
    }
    // Must be set before the call: ShowRewardedAd ignores its position argument, and the SDK
    // request, the revenue report and the reward event all read this value.
    AdsPosition::positionRewarded = position;
    MediationAdsManager::Instance()->ShowRewardedAd(position, std::move(succeeded));
}

void AdsUtility::ShowInterstitialAds(const std::string& position, std::function<void()> closed) {
    if (!adsEnabled) {
        if (closed) closed();
        return;
    }
    // Same order as for rewarded ads, since the manager reads the placement from here and not from
    // its argument.
    AdsPosition::positionInterstitial = position;
    MediationAdsManager::Instance()->ShowInterstitialAd(position, std::move(closed));
}

void AdsUtility::SetBannerVisibility(bool flag) {
    // With the master switch off a request to show becomes a request to hide, while a request to
    // hide passes through unchanged.
    MediationAdsManager::Instance()->SetBannerAdVisibility(flag && adsEnabled);
}

bool AdsUtility::ShowAppOpenAds() {
    return adsEnabled && MediationAdsManager::Instance()->ShowAppOpenAd();
}

// Locks are counted, so each one needs its own UnlockAppOpenAds. The count drops 5 seconds after
// the unlock, not at once.
void AdsUtility::LockAppOpenAds() {
    MediationAdsManager::Instance()->BlockAppOpenAds();
}

void AdsUtility::UnlockAppOpenAds() {
    MediationAdsManager::Instance()->UnlockAppOpenAds();
}

bool AdsUtility::IsRewardedAdsReady() {
    return MediationAdsManager::Instance()->IsRewardedReady();
}

bool AdsUtility::IsAppOpenAdsReady() {
    return MediationAdsManager::Instance()->IsAppOpenReady();
}

float AdsUtility::GetBannerHeightInPixels(bool& ready) {
    return MediationAdsManager::Instance()->GetBannerHeightInPixels(ready);
}

float AdsUtility::GetBannerBandHeightInPixels() {
    // Existence is tested before Instance(), so that a mere height query works with no mobile
    // manager around.
    MobileAdsManager* mobile =
        MobileAdsManager::IsInstanceExisting() ? MobileAdsManager::Instance() : nullptr;
    if (mobile && mobile->CollapsibleOnScreen()) return mobile->collapsibleBannerView->GetHeightInPixels();
    // bannerHeight is already in pixels, so it needs no conversion here.
    if (MediationBannerOnScreen()) return MediationAdsManager::Instance()->bannerHeight;
    if (mobile && mobile->AdaptiveOnScreen()) return mobile->adaptiveBannerView->GetHeightInPixels();
    return 0;
}

bool AdsUtility::MediationBannerOnScreen() {
    return MediationAdsManager::IsInstanceExisting() && MediationAdsManager::Instance()->BannerOnScreen();
}

void AdsUtility::ApplyBannerSlot() {
    // ApplyBannerVisibility ends by calling ApplyAdaptiveVisibility on the mobile manager, so the
    // second branch is needed only when there is no mediation manager.
    if (MediationAdsManager::IsInstanceExisting())
        MediationAdsManager::Instance()->ApplyBannerVisibility();  // the adaptive banner follows
    else if (MobileAdsManager::IsInstanceExisting())
        MobileAdsManager::Instance()->ApplyAdaptiveVisibility();
}

void AdsUtility::LoadAndShowCMPFlow(std::function<void(bool, const std::string&)> OnCompleted) {
    engine::AdMediationSdk& sdk = engine::Engine::Current().System<engine::SdkSystem>().adMediation();
    // The callback is captured by copy because the consent flow may answer after this method has
    // returned. Its first argument is an error flag: false on completion, true together with the
    // error's name otherwise.
    sdk.ShowConsentFlow().Then([OnCompleted](const engine::AsyncOp<engine::Unit>& op) {
        if (!OnCompleted) return;
        if (op.completed())
            OnCompleted(false, "The CMP alert was shown successfully.");
        else
            OnCompleted(true, engine::ConsentFlowErrorName(op.error().code));
    });
}

bool AdsUtility::IsGDPRRegion() {
    // The geography is filled in when the mediation SDK reports that it has started, so the answer
    // reflects the user's region only from then on.
    return MediationAdsManager::Instance()->consentFlowUserGeography == engine::ConsentGeography::Gdpr;
}

}  // namespace game
