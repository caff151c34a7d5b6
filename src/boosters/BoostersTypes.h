// Registration of the boosters' component and data-asset types.
#pragma once

#include "platform/scene/Registry.h"

namespace game {
void RegisterBoostersTypes(engine::Registry& registry);
}
