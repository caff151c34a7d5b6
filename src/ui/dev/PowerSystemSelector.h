// PowerSystemSelector: developer buttons that pick the bullet power type by index.
#pragma once

#include "core/SaveAndLoad.h"
#include "platform/scene/Component.h"
#include "ui/dev/SelectorButtons.h"

namespace game {

class PowerSystemSelector : public engine::Component {
public:
    ButtonRow powerSelect_Btn;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override { v("powerSelect_Btn", powerSelect_Btn); }
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;

    void SelectPower(int index);
};

}  // namespace game
