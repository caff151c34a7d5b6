// Content registration of the spline module.
#include "platform/spline/SplineTypes.h"

#include "platform/spline/Spline.h"

namespace engine {

void RegisterSplineTypes(Registry& registry) {
    registry.AddComponentType<Spline>("Spline");
    registry.AddComponentType<SplineFollower>("SplineFollower");
}

}  // namespace engine
