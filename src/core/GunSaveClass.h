// GunSaveClass: the one save record, its first-run values and its JSON form (the save-file format).
#pragma once

#include <string>
#include <vector>

#include "platform/storage/Json.h"

namespace game {

struct GunUserData {
    int levelRequire = 0;
    int moneyRequireToUnlock = 0;
    bool unlocked = false;
};

struct SkinUserData {
    bool unlocked = false;
};

class GunSaveClass {
public:
    static constexpr int kGunCount = 8;
    static constexpr int kSkinCount = 12;
    static constexpr int kBoosterKindCount = 12;
    static constexpr int kPowerSystemCount = 4;
    static constexpr int kSelectedBoosterSlots = 3;

    // Declaration order is the key order of the file.
    bool uiOff = false;
    float currentSkinUnlockPercentage = 0;
    bool ratedGame = false;
    int original_GunEquipped_Index = 0;
    int tryGun_Index = 0;
    bool hasTryGunBefore = false;
    int level_Tracking_AfterPassedAllLevels = 0;
    int sessionCount = 0;
    bool removeAds = false;
    bool isInitialized = false;
    bool isMusicOn = false;
    bool isSfxOn = false;
    bool isHapticOn = false;
    int currentLevelIndex = 0;
    int currentMoney = 0;
    int totalGun = kGunCount;
    int currentGunEquipped = 0;
    int currentGunUnlocked = 0;
    std::vector<GunUserData> guns;
    int totalSkins = kSkinCount;
    int currentSkinEquipped = 0;
    int currentSkinUnlocked = 0;
    std::vector<SkinUserData> skins;
    int currentPowerSystemEquipped = 0;
    std::vector<int> boosterInventory_Amount;
    std::vector<int> selectedBoosterList;

    /// Every field to its first-run value (but the two never-set "unlocked" counters), isInitialized last.
    void InitializeGuns();
    static GunSaveClass FirstRun();

    engine::OrderedJson ToJson() const;
    /// Reads a stored record as well as it can: a missing or ill-typed key, a negative counter, price
    /// or amount and an out-of-range index take their first-run value, lists are padded or cut to
    /// their sizes, a missing isInitialized is taken as set (only a stored false resets). Each value
    /// not taken as stored is described, one line each, in `repairs`.
    static GunSaveClass FromJson(const engine::Json& json, std::vector<std::string>* repairs = nullptr);

    static GunUserData FirstRunGun(int index);
};

}  // namespace game
