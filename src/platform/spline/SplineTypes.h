// Content types of the spline module.
#pragma once

#include "platform/scene/Registry.h"

namespace engine {

/// Registers Spline and SplineFollower.
void RegisterSplineTypes(Registry& registry);

}  // namespace engine
