// Registration of the outside-service managers' component types.
#pragma once

#include "platform/scene/Registry.h"

namespace game {
void RegisterServicesTypes(engine::Registry& registry);
}
