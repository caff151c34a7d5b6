// Registration of the level world's component types.
#pragma once

#include "platform/scene/Registry.h"

namespace game {
void RegisterWorldTypes(engine::Registry& registry);
}
