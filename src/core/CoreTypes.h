// Registration of the game core's component and data-asset types.
#pragma once

#include "platform/scene/Registry.h"

namespace game {
void RegisterCoreTypes(engine::Registry& registry);
}
