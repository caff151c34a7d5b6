// AdsPosition: the placement names of the last advertisement requests, read by the ad managers for
// their analytics reports.
#pragma once

#include <optional>
#include <string>

namespace game {

class AdsPosition {
public:
    inline static const std::string none = "none";
    // Unset until first assigned; the banner's is never assigned.
    inline static std::optional<std::string> positionBanner;
    inline static std::optional<std::string> positionAppOpen;
    inline static std::optional<std::string> positionInterstitial;
    inline static std::optional<std::string> positionRewarded;

    /// Tests start each engine as a fresh process would.
    static void ResetProcessState() {
        positionBanner.reset();
        positionAppOpen.reset();
        positionInterstitial.reset();
        positionRewarded.reset();
    }
};

}  // namespace game
