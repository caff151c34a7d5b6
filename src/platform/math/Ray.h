// Ray: a half-line from an origin along a unit direction, for picking and casts.
#pragma once

#include "platform/math/Types.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    /// Normalises the direction so that GetPoint takes a distance; a zero direction stays zero.
    Ray(Vec3 origin, Vec3 direction);

    /// The point `distance` along the ray from its origin.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
