// HideHealthBarCanvas: hides and shows the health-bar canvas with the phases of the level.
#pragma once

#include "core/SaveAndLoad.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"

namespace game {

class HideHealthBarCanvas : public engine::Component {
public:
    static constexpr int kHiddenDisplay = 2;  // a display a one-screen device does not show
    static constexpr float kAppearSeconds = 1;

    engine::Ref<engine::Canvas> healthBar;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Methods(engine::MethodTable& m) override;
    void Start() override;

    void HideHealthBar();
    void AppearHealthBarCanvas();
    /// Hides the canvas when the save asks for no interface.
    void CheckTurnOffUI();
};

}  // namespace game
