// Random: the process-wide seeded generator and its mapping to ints, floats and points.
#pragma once

#include <cstdint>

#include "platform/math/Types.h"

namespace engine {

/// Static facade over one xoshiro256** generator per process. It starts from kDefaultSeed, so a run
/// is reproducible unless something reseeds it. Main thread only.
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x9A3F5C11D2E47B06ull;

    /// Restarts the sequence; the same seed always gives the same values from every call below.
    static void Seed(std::uint64_t seed);
    /// The next raw 64 bits.
    static std::uint64_t NextU64();
    /// For a < b a value in [a, b); for a > b one in (b, a], so b is never returned; a when equal.
    static int Range(int a, int b);
    /// A value between a and b inclusive of both, whichever is larger.
    static float Range(float a, float b);
    /// A value in [0, 1], both ends included.
    static float Value();
    /// A point uniformly distributed over the disc of radius 1.
    static Vec2 InsideUnitCircle();
    /// A point uniformly distributed over the ball of radius 1.
    static Vec3 InsideUnitSphere();
    /// A uniformly distributed unit vector.
    static Vec3 OnUnitSphere();
};

}  // namespace engine
