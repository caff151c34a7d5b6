// Registration of the user interface's component types.
#pragma once

#include "platform/scene/Registry.h"

namespace game {
void RegisterUiTypes(engine::Registry& registry);
}
