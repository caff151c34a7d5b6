// FPSCounter: a developer label showing the game frame rate, refreshed every 0.15 s of game time.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class FPSCounter : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 0.15f;

    engine::Ref<engine::Text> text;

    void Create() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Refresh();
};

}  // namespace game
