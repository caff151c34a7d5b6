// GunSelector and PowerSystemSelector: pick, save, log, and disable the picked button.
#include "platform/log/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/text/Format.h"
#include "ui/GunSelector.h"
#include "ui/PowerSystemSelector.h"

namespace game {

namespace {

// More buttons than choices would save an index nothing can equip.
void CheckRowSize(const engine::ContentCheck& check, const char* field, const ButtonRow& row, int choices) {
    // Fewer buttons than choices is accepted: with five choices, five buttons pass and six fail.
    if (static_cast<int>(row.size()) > choices)
        check.Fail(field, "has " + engine::ToInvariant(int(row.size())) + " buttons for " +
                              engine::ToInvariant(choices) + " choices");
}

}  // namespace

void GunSelector::Methods(engine::MethodTable& m) {
    m("SelectGun", &GunSelector::SelectGun);
}

void GunSelector::Validate(const engine::ContentCheck& check) const {
    CheckRowSize(check, "gunSelect_Btn", gunSelect_Btn, GunSaveClass::kGunCount);
}

void GunSelector::Create() {
    saveAndLoad = SaveAndLoad::instance();
    // Each button passes its position in the row to SelectGun, so the order of gunSelect_Btn
    // decides which gun index is saved.
    WireButtonRow(gunSelect_Btn, this, [this](int i) { SelectGun(i); });
}

// Also reachable by name through the method table. The index is stored as given; for wired
// buttons, the row check in Validate keeps it below kGunCount.
void GunSelector::SelectGun(int index) {
    // Without a save object nothing is stored, but the pick is still logged and marked.
    if (SaveAndLoad* save = saveAndLoad.get()) {
        save->gunSaveClass.currentGunEquipped = index;
        save->Save();
    }
    engine::Log::Info("You are select gun:" + engine::ToInvariant(index));
    MarkPicked(gunSelect_Btn, index);
}

void PowerSystemSelector::Methods(engine::MethodTable& m) {
    m("SelectPower", &PowerSystemSelector::SelectPower);
}

// The same row check as for guns, against the number of power systems.
void PowerSystemSelector::Validate(const engine::ContentCheck& check) const {
    CheckRowSize(check, "powerSelect_Btn", powerSelect_Btn, GunSaveClass::kPowerSystemCount);
}

void PowerSystemSelector::Create() {
    saveAndLoad = SaveAndLoad::instance();
    WireButtonRow(powerSelect_Btn, this, [this](int i) { SelectPower(i); });
}

// Works as SelectGun does, but writes currentPowerSystemEquipped, so the two picks are saved
// independently.
void PowerSystemSelector::SelectPower(int index) {
    if (SaveAndLoad* save = saveAndLoad.get()) {
        save->gunSaveClass.currentPowerSystemEquipped = index;
        save->Save();
    }
    engine::Log::Info("You are select Power System:" + engine::ToInvariant(index));
    // Takes the same index that was saved, so the marked button and the stored choice agree.
    MarkPicked(powerSelect_Btn, index);
}

}  // namespace game
