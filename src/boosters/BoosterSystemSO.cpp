// BoosterSystemSO: fields and the damage-table check.
#include "boosters/BoosterSystemSO.h"

#include <string>

namespace game {

// Exposes the booster tables to the content, checks that damage and names have one entry per kind,
// and looks up a kind's damage by its enum value.
void BoosterSystemSO::Fields(engine::FieldVisitor& v) {
    v("booster_Icons_All", booster_Icons_All);
    v("booster_WatchAdsIcons_All", booster_WatchAdsIcons_All);
    v("boosterTotalDamage", boosterTotalDamage, engine::AtLeast(0));
    v("boosterNames", boosterNames);
}

// Only the damage and name tables are measured; the two icon lists may have any length.
void BoosterSystemSO::Validate(const engine::ContentCheck& check) const {
    if (boosterTotalDamage.size() != std::size_t(kBoosterSystemTypeCount))
        check.Fail("boosterTotalDamage", "has " + std::to_string(boosterTotalDamage.size()) +
                                             " entries; one per booster kind (" +
                                             std::to_string(kBoosterSystemTypeCount) + ") is needed");
    if (boosterNames.size() != std::size_t(kBoosterSystemTypeCount))
        check.Fail("boosterNames", "has " + std::to_string(boosterNames.size()) +
                                       " entries; one per booster kind (" +
                                       std::to_string(kBoosterSystemTypeCount) + ") is needed");
}

// A short table yields 0 rather than a read past its end: with 10 entries, kind 11 deals no
// damage. A negative value turns into a huge unsigned index and gives 0 too.
float BoosterSystemSO::TotalDamage(BoosterSystemType kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return index < boosterTotalDamage.size() ? boosterTotalDamage[index] : 0.0f;
}

}  // namespace game
