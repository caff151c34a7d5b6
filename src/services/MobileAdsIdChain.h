// MobileAdsIdChain: an ordered list of ad unit identifiers, tried from the last towards the default.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

class MobileAdsIdChain {
public:
    int currentIndex = 0;
    std::vector<std::string> ids;

    /// A chain needs at least one identifier; the first one is the default.
    MobileAdsIdChain(std::initializer_list<std::string> identifiers) : ids(identifiers) {
        if (ids.empty()) throw std::invalid_argument("MobileAdsIdChain needs at least one identifier");
        Reset();
    }

    const std::string& GetId() const { return ids[static_cast<std::size_t>(currentIndex)]; }
    /// One step towards the default identifier, never past it.
    void Next() {
        if (currentIndex > 0) --currentIndex;
    }
    bool IsDefault() const { return currentIndex == 0; }
    void Reset() { currentIndex = static_cast<int>(ids.size()) - 1; }
};

}  // namespace game
