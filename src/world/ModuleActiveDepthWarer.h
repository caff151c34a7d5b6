// ModuleActiveDepthWarer: the water module of a rescue level; announces rescue mode on the play bus.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace game {

class ModuleActiveDepthWarer : public engine::Component {
public:
    /// Real seconds between switching the module on and the announcement.
    static constexpr float kAnnounceDelay = 0.5f;

    void OnEnable() override;

private:
    engine::Routine AnnounceRescueMode();
};

}  // namespace game
