// Registration of the player's component and data-asset types.
#pragma once

#include "platform/scene/Registry.h"

namespace game {
void RegisterPlayerTypes(engine::Registry& registry);
}
