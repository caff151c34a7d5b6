// Ray construction.
#include "platform/math/Ray.h"

#include "platform/math/Math.h"

namespace engine {

Ray::Ray(Vec3 o, Vec3 d) : origin(o), direction(Normalized(d)) {}

}  // namespace engine
