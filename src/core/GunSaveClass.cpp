// GunSaveClass: first-run values and the lenient reading of stored records.
#include "core/GunSaveClass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace game {

// Builds the first-run save record, writes a record as JSON and rebuilds one from JSON that may be
// incomplete or damaged. FromJson first makes a first-run record, then reads each key through a
// Reader, which falls back on that record's values and adds a line to a list of repairs. Guns and
// skins get nested Readers that share the list and carry a prefix, so a note names its exact
// entry. ToJson, FromJson and the key table in NoteUnknownKeys must agree on the keys: a field
// added to one has to be added to the others, and to InitializeGuns for its first-run value.
GunUserData GunSaveClass::FirstRunGun(int index) {
    // Gun 0 is free and unlocked because a first-run record has it equipped.
    if (index == 0) return {0, 0, true};
    // Gun 3 asks for level 4 and 1500 money, gun 7 for level 8 and 3500.
    return {index + 1, 500 * index, false};
}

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
    // Emptied first, so that calling this on a filled record leaves 8 guns and not 16.
    guns.clear();
    for (int i = 0; i < kGunCount; ++i) guns.push_back(FirstRunGun(i));
    totalSkins = kSkinCount;
    currentSkinEquipped = 0;
    skins.assign(kSkinCount, SkinUserData{false});
    // Skin 0 is the one equipped above, so it has to start unlocked.
    skins[0].unlocked = true;
    currentPowerSystemEquipped = 0;
    boosterInventory_Amount.assign(kBoosterKindCount, 0);
    // One each of kinds 2, 5 and 7, the same three kinds that fill the selected slots below.
    boosterInventory_Amount[2] = 1;
    boosterInventory_Amount[5] = 1;
    boosterInventory_Amount[7] = 1;
    selectedBoosterList = {7, 2, 5};
    isInitialized = true;
}

GunSaveClass GunSaveClass::FirstRun() {
    // A fresh object matters here: InitializeGuns leaves currentGunUnlocked and
    // currentSkinUnlocked alone, so their 0 comes from the member defaults.
    GunSaveClass record;
    record.InitializeGuns();
    return record;
}

// OrderedJson keeps keys in insertion order, so the order of these statements is the order in the
// file. The percentage is clamped to the range that Reader::Percentage accepts, so a value of 130
// is written as 100 and reads back without a note.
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
    // The doubled braces build an object with one key, the shape FromJson expects of a skin, and
    // not a two-element array.
    for (const SkinUserData& s : skins) skinList.push_back(engine::OrderedJson{{"unlocked", s.unlocked}});
    j["skins"] = std::move(skinList);
    j["currentPowerSystemEquipped"] = currentPowerSystemEquipped;
    j["boosterInventory_Amount"] = boosterInventory_Amount;
    j["selectedBoosterList"] = selectedBoosterList;
    return j;
}

namespace {

using engine::Json;

bool IsInt(const Json& v) {
    // Unsigned values are tested first because is_number_integer is true for them too. Read as a
    // signed 64-bit number, 18446744073709551615 would turn into -1 and pass the range test below.
    // A number stored with a fraction part, even 3.0, is neither kind and is refused.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (v.is_number_integer())
        return v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    return false;
}

// Reads one JSON object of the record; every value it cannot take as stored is replaced and noted.
class Reader {
public:
    // Keeps references to the JSON object and the repairs list, so both must outlive the Reader;
    // the prefix is its own copy.
    Reader(const Json& object, std::string prefix, std::vector<std::string>& repairs)
        : object_(object), prefix_(std::move(prefix)), repairs_(repairs) {}

    bool Bool(const char* key, bool fallback) {
        const Json* v = Find(key, fallback ? "true" : "false");
        if (v && v->is_boolean()) return v->get<bool>();
        // A null v means Find has already noted the missing key, so this test prevents a second
        // note. A stored 1 or "true" is not converted; it gets the fallback.
        if (v) Note(key, v->dump() + " is not true or false", fallback ? "true" : "false");
        return fallback;
    }
    // A whole number outside the range of int also gets the fallback; it is not held at the limit.
    int Int(const char* key, int fallback) {
        const Json* v = Find(key, std::to_string(fallback));
        if (v && IsInt(*v)) return v->get<int>();
        if (v) Note(key, v->dump() + " is not a whole number", std::to_string(fallback));
        return fallback;
    }
    // A counter, price or amount: never below 0.
    int Count(const char* key, int fallback) {
        const int value = Int(key, fallback);
        // A missing or ill-typed value arrives here as the fallback, already noted by Int. The
        // fallback must be 0 or more, or it would be noted again as negative.
        if (value >= 0) return value;
        Note(key, std::to_string(value) + " is negative", std::to_string(fallback));
        return fallback;
    }
    // A value that has only one right value.
    int Exactly(const char* key, int expected) {
        // The stored number matters for the note alone: a totalGun of 5 is reported, and 8 is
        // returned either way.
        const int value = Int(key, expected);
        if (value != expected) Note(key, std::to_string(value) + " is wrong", std::to_string(expected));
        return expected;
    }
    int Index(const char* key, int count, int fallback) {
        const int value = Int(key, fallback);
        // count itself is excluded: with 8 guns, 7 is accepted and 8 takes the fallback.
        if (value >= 0 && value < count) return value;
        Note(key, std::to_string(value) + " is outside 0-" + std::to_string(count - 1),
             std::to_string(fallback));
        return fallback;
    }
    // A value beyond a float's range is held at the end it lies past.
    float Percentage(const char* key, float fallback) {
        // The notes name 0 as the value used, so the fallback has to be 0, as the first-run
        // percentage is.
        const Json* v = Find(key, "0");
        if (!v) return fallback;
        if (!v->is_number()) {
            Note(key, v->dump() + " is not a number", "0");
            return fallback;
        }
        // Compared as a double and narrowed only once it is known to lie in 0-100, so a huge
        // stored number never reaches the float conversion. Out of range, 130 gives 100 and -5
        // gives 0.
        const double value = v->get<double>();
        if (value >= 0 && value <= 100) return static_cast<float>(value);
        const float held = value > 100 ? 100.0f : 0.0f;
        Note(key, v->dump() + " is outside 0-100", std::to_string(int(held)));
        return held;
    }
    // Pads with the first-run entries (same index) or cuts to the first-run length.
    template <class T, class F>
    std::vector<T> List(const char* key, const std::vector<T>& firstRun, F readEntry) {
        // Starting from a full first-run copy does the padding: a file with 6 guns overwrites
        // entries 0 to 5 and leaves first-run guns 6 and 7 in place.
        std::vector<T> out = firstRun;
        const Json* list = Find(key, "the first-run list");
        if (!list) return out;
        if (!list->is_array()) {
            Note(key, list->dump() + " is not a list", "the first-run list");
            return out;
        }
        if (list->size() != firstRun.size())
            Note(
                key,
                "has " + std::to_string(list->size()) + " entries, not " + std::to_string(firstRun.size()),
                list->size() < firstRun.size() ? "first-run entries for the missing ones" : "the first ones");
        // Bounded by both lengths, so a longer stored list loses its tail. Each entry is read with
        // the first-run entry of the same index as its fallback and a name such as guns[2] for its
        // notes.
        for (std::size_t i = 0; i < out.size() && i < list->size(); ++i)
            out[i] = readEntry((*list)[i], firstRun[i], Name(key) + "[" + std::to_string(i) + "]");
        return out;
    }
    void Note(const std::string& key, const std::string& what, const std::string& used) {
        // A stored level of -1 in the third gun reads "guns[2].levelRequire -1 is negative; using
        // 3".
        repairs_.push_back(Name(key) + " " + what + "; using " + used);
    }
    std::string Name(const std::string& key) const { return prefix_.empty() ? key : prefix_ + "." + key; }
    // Lets the entry readers in FromJson hand the same list to nested Readers, which keeps the
    // notes in reading order.
    std::vector<std::string>& repairs() { return repairs_; }

private:
    // Null means the key is absent and that has been noted, so callers must not note it again. A
    // key that holds JSON null is found, and is then reported as the wrong type. The pointer
    // refers into the JSON object and copies nothing.
    const Json* Find(const char* key, const std::string& used) {
        auto it = object_.find(key);
        if (it != object_.end()) return &*it;
        Note(key, "is missing", used);
        return nullptr;
    }
    const Json& object_;
    std::string prefix_;
    std::vector<std::string>& repairs_;
};

// Keys the record does not know would be dropped by the next save.
void NoteUnknownKeys(const Json& j, std::vector<std::string>& repairs) {
    static const char* const kKeys[] = {"uiOff",
                                        "currentSkinUnlockPercentage",
                                        "ratedGame",
                                        "original_GunEquipped_Index",
                                        "tryGun_Index",
                                        "hasTryGunBefore",
                                        "level_Tracking_AfterPassedAllLevels",
                                        "sessionCount",
                                        "removeAds",
                                        "isInitialized",
                                        "isMusicOn",
                                        "isSfxOn",
                                        "isHapticOn",
                                        "currentLevelIndex",
                                        "currentMoney",
                                        "totalGun",
                                        "currentGunEquipped",
                                        "currentGunUnlocked",
                                        "guns",
                                        "totalSkins",
                                        "currentSkinEquipped",
                                        "currentSkinUnlocked",
                                        "skins",
                                        "currentPowerSystemEquipped",
                                        "boosterInventory_Amount",
                                        "selectedBoosterList"};
    // Looks at the top level of the record; keys inside a gun or skin are not compared. key()
    // exists for object entries and throws on array elements, so j must be an object.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }))
            repairs.push_back("unknown key " + it.key() + " is dropped");
}

}  // namespace

GunSaveClass GunSaveClass::FromJson(const Json& j, std::vector<std::string>* repairs) {
    std::vector<std::string> ignored;
    // Without a caller's list the notes go to a local one, so Reader always has somewhere to
    // write. A caller's list is appended to, not cleared.
    std::vector<std::string>& notes = repairs ? *repairs : ignored;
    Reader in(j, "", notes);
    const GunSaveClass first = FirstRun();
    GunSaveClass r;
    r.uiOff = in.Bool("uiOff", first.uiOff);
    r.currentSkinUnlockPercentage =
        in.Percentage("currentSkinUnlockPercentage", first.currentSkinUnlockPercentage);
    r.ratedGame = in.Bool("ratedGame", first.ratedGame);
    r.original_GunEquipped_Index =
        in.Index("original_GunEquipped_Index", kGunCount, first.original_GunEquipped_Index);
    r.tryGun_Index = in.Index("tryGun_Index", kGunCount, first.tryGun_Index);
    r.hasTryGunBefore = in.Bool("hasTryGunBefore", first.hasTryGunBefore);
    r.level_Tracking_AfterPassedAllLevels =
        in.Count("level_Tracking_AfterPassedAllLevels", first.level_Tracking_AfterPassedAllLevels);
    r.sessionCount = in.Count("sessionCount", first.sessionCount);
    r.removeAds = in.Bool("removeAds", first.removeAds);
    // Only a stored false resets the record; a flag lost with the rest kept is taken as set.
    r.isInitialized = in.Bool("isInitialized", true);
    r.isMusicOn = in.Bool("isMusicOn", first.isMusicOn);
    r.isSfxOn = in.Bool("isSfxOn", first.isSfxOn);
    r.isHapticOn = in.Bool("isHapticOn", first.isHapticOn);
    // The level data's length is the play scene's to know: it wraps an index past the last level.
    r.currentLevelIndex = in.Count("currentLevelIndex", first.currentLevelIndex);
    r.currentMoney = in.Count("currentMoney", first.currentMoney);
    // The lists always hold every gun and skin: a count that says otherwise is wrong.
    r.totalGun = in.Exactly("totalGun", kGunCount);
    r.currentGunEquipped = in.Index("currentGunEquipped", kGunCount, first.currentGunEquipped);
    // Any int is accepted here, negative ones included; type and int range are the only tests.
    r.currentGunUnlocked = in.Int("currentGunUnlocked", first.currentGunUnlocked);
    r.guns = in.List("guns", first.guns, [&](const Json& e, const GunUserData& f, const std::string& name) {
        // An entry that is no object is replaced whole, but inside an object each field is
        // repaired separately. If guns[3] holds just an unlocked of true, the gun stays unlocked
        // and takes level 4 and 1500 money from its first-run values, with two notes.
        if (!e.is_object()) {
            in.Note(name, e.dump() + " is not a gun", "its first-run values");
            return f;
        }
        // A negative price would pay the player for the gun.
        Reader gun(e, name, in.repairs());
        return GunUserData{gun.Count("levelRequire", f.levelRequire),
                           gun.Count("moneyRequireToUnlock", f.moneyRequireToUnlock),
                           gun.Bool("unlocked", f.unlocked)};
    });
    r.totalSkins = in.Exactly("totalSkins", kSkinCount);
    r.currentSkinEquipped = in.Index("currentSkinEquipped", kSkinCount, first.currentSkinEquipped);
    r.currentSkinUnlocked = in.Int("currentSkinUnlocked", first.currentSkinUnlocked);
    r.skins =
        in.List("skins", first.skins, [&](const Json& e, const SkinUserData& f, const std::string& name) {
            if (!e.is_object()) {
                in.Note(name, e.dump() + " is not a skin", "its first-run value");
                return f;
            }
            return SkinUserData{Reader(e, name, in.repairs()).Bool("unlocked", f.unlocked)};
        });
    r.currentPowerSystemEquipped =
        in.Index("currentPowerSystemEquipped", kPowerSystemCount, first.currentPowerSystemEquipped);
    r.boosterInventory_Amount =
        in.List("boosterInventory_Amount", first.boosterInventory_Amount,
                [&](const Json& e, int f, const std::string& name) {
                    if (!IsInt(e)) {
                        in.Note(name, e.dump() + " is not a whole number", std::to_string(f));
                        return f;
                    }
                    const int amount = e.get<int>();
                    // The fallback belongs to the kind at this index: -3 becomes 1 for kind 2 but
                    // 0 for kind 0.
                    if (amount >= 0) return amount;
                    in.Note(name, std::to_string(amount) + " is negative", std::to_string(f));
                    return f;
                });
    // The booster slots give the list its meaning: a short one stays short.
    auto selected = j.find("selectedBoosterList");
    if (selected == j.end() || !selected->is_array()) {
        in.Note("selectedBoosterList",
                selected == j.end() ? "is missing" : selected->dump() + " is not a list",
                "the first-run list");
        r.selectedBoosterList = first.selectedBoosterList;
    } else {
        if (selected->size() > std::size_t(kSelectedBoosterSlots))
            in.Note("selectedBoosterList", "has " + std::to_string(selected->size()) + " entries",
                    "the first " + std::to_string(kSelectedBoosterSlots));
        // Unlike the other lists this one is built by appending to an empty vector, so a stored
        // empty list stays empty and a list of five keeps its first three.
        for (std::size_t i = 0; i < selected->size() && i < std::size_t(kSelectedBoosterSlots); ++i) {
            const Json& e = (*selected)[i];
            // -1 stands for anything that is not an int, so the range test below covers both wrong
            // types and unknown kinds.
            const int kind = IsInt(e) ? e.get<int>() : -1;
            const bool known = kind >= 0 && kind < kBoosterKindCount;
            if (!known)
                in.Note("selectedBoosterList[" + std::to_string(i) + "]", e.dump() + " is no booster kind",
                        "0");
            // An unknown kind becomes 0 and is not skipped, so the slots after it keep their
            // places: 7, 99, 5 is read as 7, 0, 5.
            r.selectedBoosterList.push_back(known ? kind : 0);
        }
    }
    NoteUnknownKeys(j, notes);
    return r;
}

}  // namespace game
