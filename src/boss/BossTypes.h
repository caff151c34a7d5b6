// Registration of the boss's component and data-asset types.
#pragma once

#include "platform/scene/Registry.h"

namespace game {
void RegisterBossTypes(engine::Registry& registry);
}
