// SdkModal: the placeholder that a full-screen ad or a purchase sheet puts over the game, as state the
// window UI draws and tests choose on.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

enum class ModalKind { Ad, PurchaseSheet };
enum class ModalChoice { Close, Reward, Buy, Cancel };

struct SdkModal {
    ModalKind kind = ModalKind::Ad;
    std::string title;   // "Interstitial", "Rewarded", "App open", or the product's title
    std::string detail;  // the ad unit, or the product id
    std::string price;   // purchase sheet: the localized price text
    std::vector<ModalChoice> choices;
    double countdown = 0;  // real seconds left; "Reward" is offered only once it reaches 0
    bool HasChoice(ModalChoice c) const {
        return std::find(choices.begin(), choices.end(), c) != choices.end();
    }
};

}  // namespace engine
