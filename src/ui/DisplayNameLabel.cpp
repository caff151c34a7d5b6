// DisplayNameLabel: writes the data's name into the label on its own object when created, before any
// panel that shows it is drawn.
#include "ui/DisplayNameLabel.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

void DisplayNameLabel::Fields(engine::FieldVisitor& v) {
    v("booster", booster);
    v("gun", gun);
    v("skins", skins);
    v("index", index, engine::AtLeast(0));
}

void DisplayNameLabel::Validate(const engine::ContentCheck& check) const {
    const int sources = int(bool(booster)) + int(bool(gun)) + int(bool(skins));
    if (sources != 1)
        check.Fail("booster", "exactly one of booster, gun and skins names the label");
    else if (Name().empty())
        check.Fail("index", "the data has no name at this index");
}

void DisplayNameLabel::Create() {
    if (engine::Text* label = object().GetComponent<engine::Text>()) label->SetText(Name());
}

std::string DisplayNameLabel::Name() const {
    const auto at = [this](const std::vector<std::string>& names) {
        return index < static_cast<int>(names.size()) ? names[index] : std::string();
    };
    if (booster) return at(booster->boosterNames);
    if (gun) return gun->gunName;
    if (skins) return at(skins->skins_Name);
    return {};
}

}  // namespace game
