// GunSaveClass: first-run values and the lenient reading of stored records.
#include "core/GunSaveClass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"

namespace game {

// Builds the player's save record, writes it to JSON and reads it back so that damaged or
// incomplete data still gives a usable record. First-run values serve twice: as the record of a
// new player and as the fallback for fields that cannot be read. Reading goes in two passes, first
// checking each value's type, then bringing selected indices and amounts into range. Gun 0 is free
// and unlocked; the others follow a formula, so index 3 requires level 4 and 1500 money.
GunUserData GunSaveClass::FirstRunGun(int index) {
    if (index == 0) return {0, 0, true};
    return {index + 1, 500 * index, false};
}

// Overwrites progress and settings alike, so calling it on a record in use resets that player.
void GunSaveClass::InitializeGuns() {
    uiOff = false;
    currentSkinUnlockPercentage = 0;
    ratedGame = false;
    original_GunEquipped_Index = 0;
    tryGun_Index = 0;
    hasTryGunBefore = false;
    level_Tracking_AfterPassedAllLevels = 0;
    sessionCount = 0;
    removeAds = false;
    isMusicOn = true;
    isSfxOn = true;
    isHapticOn = true;
    currentLevelIndex = 0;
    currentMoney = 0;
    totalGun = kGunCount;
    currentGunEquipped = 0;
    // Cleared first, because push_back on a record that already has guns would double the list.
    guns.clear();
    for (int i = 0; i < kGunCount; ++i) guns.push_back(FirstRunGun(i));
    totalSkins = kSkinCount;
    currentSkinEquipped = 0;
    // All skins start locked and the first is then opened, matching currentSkinEquipped = 0.
    skins.assign(kSkinCount, SkinUserData{false});
    skins[0].unlocked = true;
    currentPowerSystemEquipped = 0;
    boosterInventory_Amount.assign(kBoosterKindCount, 0);
    // One each of kinds 2, 5 and 7, the same kinds that are preselected below, so the first
    // selection is backed by stock.
    boosterInventory_Amount[2] = 1;
    boosterInventory_Amount[5] = 1;
    boosterInventory_Amount[7] = 1;
    selectedBoosterList = {7, 2, 5};
    isInitialized = true;
}

GunSaveClass GunSaveClass::FirstRun() {
    GunSaveClass record;
    record.InitializeGuns();
    return record;
}

// The keys written here must match those in FromJson letter for letter; a mismatch raises no
// error, and the field falls back to its first-run value on the next load.
engine::OrderedJson GunSaveClass::ToJson() const {
    engine::OrderedJson j;
    j["uiOff"] = uiOff;
    // JSON has no infinity or NaN: such a value would be written as null and lose the field.
    j["currentSkinUnlockPercentage"] = std::isfinite(currentSkinUnlockPercentage)
                                           ? std::clamp(currentSkinUnlockPercentage, 0.0f, 100.0f)
                                           : 0.0f;
    j["ratedGame"] = ratedGame;
    j["original_GunEquipped_Index"] = original_GunEquipped_Index;
    j["tryGun_Index"] = tryGun_Index;
    j["hasTryGunBefore"] = hasTryGunBefore;
    j["level_Tracking_AfterPassedAllLevels"] = level_Tracking_AfterPassedAllLevels;
    j["sessionCount"] = sessionCount;
    j["removeAds"] = removeAds;
    j["isInitialized"] = isInitialized;
    j["isMusicOn"] = isMusicOn;
    j["isSfxOn"] = isSfxOn;
    j["isHapticOn"] = isHapticOn;
    j["currentLevelIndex"] = currentLevelIndex;
    j["currentMoney"] = currentMoney;
    j["totalGun"] = totalGun;
    j["currentGunEquipped"] = currentGunEquipped;
    j["currentGunUnlocked"] = currentGunUnlocked;
    engine::OrderedJson gunList = engine::OrderedJson::array();
    for (const GunUserData& g : guns) {
        engine::OrderedJson e;
        e["levelRequire"] = g.levelRequire;
        e["moneyRequireToUnlock"] = g.moneyRequireToUnlock;
        e["unlocked"] = g.unlocked;
        gunList.push_back(std::move(e));
    }
    j["guns"] = std::move(gunList);
    j["totalSkins"] = totalSkins;
    j["currentSkinEquipped"] = currentSkinEquipped;
    j["currentSkinUnlocked"] = currentSkinUnlocked;
    engine::OrderedJson skinList = engine::OrderedJson::array();
    // Each skin is written as an object with one key rather than a bare boolean, because the
    // reader accepts only objects as skin entries.
    for (const SkinUserData& s : skins) skinList.push_back(engine::OrderedJson{{"unlocked", s.unlocked}});
    j["skins"] = std::move(skinList);
    j["currentPowerSystemEquipped"] = currentPowerSystemEquipped;
    j["boosterInventory_Amount"] = boosterInventory_Amount;
    j["selectedBoosterList"] = selectedBoosterList;
    return j;
}

namespace {

using engine::Json;

// A missing key and a wrong type are treated alike. There is no conversion: a stored 1 or "true"
// gives the fallback.
bool ReadBool(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Tells whether a value fits an int exactly. Unsigned numbers are tested first, as the JSON
// library also counts them as integers and a very large one could turn negative when read as
// signed. So 3000000000 is refused, and so is 3.0, which is stored as a floating-point number.
bool IsInt(const Json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (v.is_number_integer())
        return v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    return false;
}

// A number too large for int yields the fallback instead of a truncated value.
int ReadInt(const Json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && IsInt(*it) ? it->get<int>() : fallback;
}

// A percentage kept within 0-100; a value beyond a float's range is held at the end it lies past.
float ReadPercentage(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    // Read as double so that the range test comes before narrowing to float. For example 150 is
    // held at 100 and -5 at 0, each with a warning, while a value that is not a number at all took
    // the fallback above.
    const double value = it->get<double>();
    if (value >= 0 && value <= 100) return static_cast<float>(value);
    const float held = value > 100 ? 100.0f : 0.0f;
    engine::Log::Warning(std::string("save file: ") + key + " " + it->dump() + " is outside 0-100; using " +
                         std::to_string(int(held)));
    return held;
}

// Corrects to 0 and logs the key, so a changed value can be traced to its field.
int NotNegative(int value, const char* key) {
    if (value >= 0) return value;
    engine::Log::Warning(std::string("save file: ") + key + " " + std::to_string(value) +
                         " is negative; using 0");
    return 0;
}

// Pads with the first-run entries (same index) or cuts to the first-run length.
template <class T, class F>
std::vector<T> ReadList(const Json& j, const char* key, const std::vector<T>& firstRun, F readEntry) {
    // Starting from a copy of the first-run list fixes the length. If two entries are stored, they
    // replace the first two and the rest keep their first-run values; entries beyond the list's
    // length are ignored.
    std::vector<T> out = firstRun;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (std::size_t i = 0; i < out.size() && i < it->size(); ++i) out[i] = readEntry((*it)[i], firstRun[i]);
    return out;
}

// The count itself is already out of range: with a count of 5, index 4 passes and 5 becomes 0.
// Zero is a usable result because the first gun and the first skin are unlocked from the start.
int IndexInRange(int value, int count, const char* key) {
    if (value >= 0 && value < count) return value;
    engine::Log::Warning(std::string("save file: ") + key + " " + std::to_string(value) +
                         " is out of range; using 0");
    return 0;
}

}  // namespace

GunSaveClass GunSaveClass::FromJson(const Json& j) {
    // Built once and used as the fallback throughout, so a field added later needs a value in
    // InitializeGuns as well as a line here.
    const GunSaveClass first = FirstRun();
    GunSaveClass r;
    r.uiOff = ReadBool(j, "uiOff", first.uiOff);
    r.currentSkinUnlockPercentage =
        ReadPercentage(j, "currentSkinUnlockPercentage", first.currentSkinUnlockPercentage);
    r.ratedGame = ReadBool(j, "ratedGame", first.ratedGame);
    r.original_GunEquipped_Index = ReadInt(j, "original_GunEquipped_Index", first.original_GunEquipped_Index);
    r.tryGun_Index = ReadInt(j, "tryGun_Index", first.tryGun_Index);
    r.hasTryGunBefore = ReadBool(j, "hasTryGunBefore", first.hasTryGunBefore);
    r.level_Tracking_AfterPassedAllLevels =
        ReadInt(j, "level_Tracking_AfterPassedAllLevels", first.level_Tracking_AfterPassedAllLevels);
    r.sessionCount = ReadInt(j, "sessionCount", first.sessionCount);
    r.removeAds = ReadBool(j, "removeAds", first.removeAds);
    r.isInitialized = ReadBool(j, "isInitialized", false);  // missing or not a boolean: not initialized
    r.isMusicOn = ReadBool(j, "isMusicOn", first.isMusicOn);
    r.isSfxOn = ReadBool(j, "isSfxOn", first.isSfxOn);
    r.isHapticOn = ReadBool(j, "isHapticOn", first.isHapticOn);
    r.currentLevelIndex = ReadInt(j, "currentLevelIndex", first.currentLevelIndex);
    r.currentMoney = ReadInt(j, "currentMoney", first.currentMoney);
    r.totalGun = ReadInt(j, "totalGun", first.totalGun);
    r.currentGunEquipped = ReadInt(j, "currentGunEquipped", first.currentGunEquipped);
    r.currentGunUnlocked = ReadInt(j, "currentGunUnlocked", first.currentGunUnlocked);
    // Fallback works per field: a gun entry with a bad price keeps its stored level and unlocked
    // state, and takes only the price from the first-run gun at the same index.
    r.guns = ReadList(j, "guns", first.guns, [](const Json& e, const GunUserData& f) {
        if (!e.is_object()) return f;
        return GunUserData{ReadInt(e, "levelRequire", f.levelRequire),
                           ReadInt(e, "moneyRequireToUnlock", f.moneyRequireToUnlock),
                           ReadBool(e, "unlocked", f.unlocked)};
    });
    r.totalSkins = ReadInt(j, "totalSkins", first.totalSkins);
    r.currentSkinEquipped = ReadInt(j, "currentSkinEquipped", first.currentSkinEquipped);
    r.currentSkinUnlocked = ReadInt(j, "currentSkinUnlocked", first.currentSkinUnlocked);
    // An entry that is not an object becomes the first-run skin of the same index, so a damaged
    // entry does not shift those after it.
    r.skins = ReadList(j, "skins", first.skins, [](const Json& e, const SkinUserData& f) {
        return e.is_object() ? SkinUserData{ReadBool(e, "unlocked", f.unlocked)} : f;
    });
    r.currentPowerSystemEquipped = ReadInt(j, "currentPowerSystemEquipped", first.currentPowerSystemEquipped);
    r.boosterInventory_Amount = ReadList(j, "boosterInventory_Amount", first.boosterInventory_Amount,
                                         [](const Json& e, int f) { return IsInt(e) ? e.get<int>() : f; });
    // The booster slots give the list its meaning: a short one stays short.
    auto selected = j.find("selectedBoosterList");
    // Only a missing or mistyped list brings back the first-run selection; an empty array is
    // accepted and stays empty.
    if (selected == j.end() || !selected->is_array()) {
        r.selectedBoosterList = first.selectedBoosterList;
    } else {
        for (std::size_t i = 0; i < selected->size() && i < std::size_t(kSelectedBoosterSlots); ++i) {
            const Json& e = (*selected)[i];
            // The value -1 marks an entry that is not an int, so the range test below handles it
            // together with unknown kinds.
            const int kind = IsInt(e) ? e.get<int>() : -1;
            // A bad entry turns into kind 0 instead of being skipped, which keeps later entries in
            // their slots: [7, -3, "x"] becomes 7, 0, 0.
            r.selectedBoosterList.push_back(kind >= 0 && kind < kBoosterKindCount ? kind : 0);
        }
    }
    // The level data's length is the play scene's to know: it wraps an index past the last level.
    r.currentLevelIndex = NotNegative(r.currentLevelIndex, "currentLevelIndex");
    r.currentMoney = NotNegative(r.currentMoney, "currentMoney");
    // ReadInt checks only that a value fits an int, so equipped indices need this second check.
    // The limits are the constants, not the stored totalGun or totalSkins, because the lists above
    // were sized from the first-run record.
    r.currentGunEquipped = IndexInRange(r.currentGunEquipped, kGunCount, "currentGunEquipped");
    r.original_GunEquipped_Index =
        IndexInRange(r.original_GunEquipped_Index, kGunCount, "original_GunEquipped_Index");
    r.currentSkinEquipped = IndexInRange(r.currentSkinEquipped, kSkinCount, "currentSkinEquipped");
    r.currentPowerSystemEquipped =
        IndexInRange(r.currentPowerSystemEquipped, kPowerSystemCount, "currentPowerSystemEquipped");
    return r;
}

}  // namespace game
