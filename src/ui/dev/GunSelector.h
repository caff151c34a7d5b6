// GunSelector: developer buttons that equip a gun by index.
#pragma once

#include "core/SaveAndLoad.h"
#include "platform/scene/Component.h"
#include "ui/dev/SelectorButtons.h"

namespace game {

class GunSelector : public engine::Component {
public:
    ButtonRow gunSelect_Btn;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override { v("gunSelect_Btn", gunSelect_Btn); }
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;

    void SelectGun(int index);
};

}  // namespace game
