// GunSelector and PowerSystemSelector: pick, save, log, and disable the picked button.
#include "platform/log/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/text/Format.h"
#include "ui/dev/GunSelector.h"
#include "ui/dev/PowerSystemSelector.h"

namespace game {

namespace {

// More buttons than choices would save an index nothing can equip.
void CheckRowSize(const engine::ContentCheck& check, const char* field, const ButtonRow& row, int choices) {
    // Button i passes index i, so a row as long as the choice count ends at the last valid index,
    // and one more button would pass the count itself. Shorter rows are accepted.
    if (static_cast<int>(row.size()) > choices)
        check.Fail(field, "has " + engine::ToInvariant(int(row.size())) + " buttons for " +
                              engine::ToInvariant(choices) + " choices");
}

// Saves the pick into the record's field, logs it and disables its button.
void Pick(SaveAndLoad* save, int GunSaveClass::*field, int index, const char* logLine, const ButtonRow& row) {
    // The member pointer names which equipped index to write, so guns and power systems share this
    // path. Without a save holder the pick is still logged and marked, but not stored.
    if (save) {
        save->gunSaveClass.*field = index;
        save->Save();
    }
    engine::Log::Info(logLine + engine::ToInvariant(index));
    MarkPicked(row, index);
}

}  // namespace

void GunSelector::Methods(engine::MethodTable& m) {
    m("SelectGun", &GunSelector::SelectGun);
}

void GunSelector::Validate(const engine::ContentCheck& check) const {
    CheckRowSize(check, "gunSelect_Btn", gunSelect_Btn, GunSaveClass::kGunCount);
}

// Wiring enables the whole row, so no button is shown as picked until the first selection. The
// listeners read saveAndLoad when clicked, not when wired.
void GunSelector::Create() {
    saveAndLoad = SaveAndLoad::instance();
    WireButtonRow(gunSelect_Btn, this, [this](int i) { SelectGun(i); });
}

// Index 2 stores 2 in currentGunEquipped, saves, then disables button 2 and enables the others.
// The index is stored as given, with no range check here.
void GunSelector::SelectGun(int index) {
    Pick(saveAndLoad.get(), &GunSaveClass::currentGunEquipped, index, "You are select gun:", gunSelect_Btn);
}

void PowerSystemSelector::Methods(engine::MethodTable& m) {
    m("SelectPower", &PowerSystemSelector::SelectPower);
}

void PowerSystemSelector::Validate(const engine::ContentCheck& check) const {
    CheckRowSize(check, "powerSelect_Btn", powerSelect_Btn, GunSaveClass::kPowerSystemCount);
}

void PowerSystemSelector::Create() {
    saveAndLoad = SaveAndLoad::instance();
    WireButtonRow(powerSelect_Btn, this, [this](int i) { SelectPower(i); });
}

void PowerSystemSelector::SelectPower(int index) {
    Pick(saveAndLoad.get(), &GunSaveClass::currentPowerSystemEquipped, index,
         "You are select Power System:", powerSelect_Btn);
}

}  // namespace game
