// Random: xoshiro256** seeded through splitmix64, with unbiased integer ranges.
#include "platform/random/Random.h"

#include <cmath>

namespace engine {
namespace {

struct Generator {
    std::uint64_t s[4];
};

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Splitmix64 spreads any seed (0 included) over the 256-bit state, which must not be all zero.
void SeedGenerator(Generator& g, std::uint64_t seed) {
    for (std::uint64_t& word : g.s) word = SplitMix64(seed);
}

Generator& TheGenerator() {
    static Generator g = [] {
        Generator fresh{};
        SeedGenerator(fresh, Random::kDefaultSeed);
        return fresh;
    }();
    return g;
}

// A value in [0, n) for 0 < n <= 2^32 without modulo bias (multiply-shift with rejection).
std::uint64_t Below(std::uint64_t n) {
    unsigned __int128 m = static_cast<unsigned __int128>(Random::NextU64()) * n;
    auto low = static_cast<std::uint64_t>(m);
    if (low < n) {
        std::uint64_t threshold = (0 - n) % n;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(Random::NextU64()) * n;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

// A value in [-1, 1].
float Signed() {
    return Random::Value() * 2.0f - 1.0f;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    SeedGenerator(TheGenerator(), seed);
}

std::uint64_t Random::NextU64() {
    std::uint64_t* s = TheGenerator().s;
    std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    // 64-bit spans so that the full int range does not overflow.
    std::int64_t lo = a, hi = b;
    if (a < b) return static_cast<int>(lo + static_cast<std::int64_t>(Below(std::uint64_t(hi - lo))));
    return static_cast<int>(lo - static_cast<std::int64_t>(Below(std::uint64_t(lo - hi))));
}

float Random::Range(float a, float b) {
    float lo = a < b ? a : b;
    float hi = a < b ? b : a;
    float t = Value();
    // Weighted form hits both ends exactly and cannot overflow on wide ranges; the clamp absorbs
    // rounding in between.
    float v = lo * (1.0f - t) + hi * t;
    return v < lo ? lo : (v > hi ? hi : v);
}

float Random::Value() {
    // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p(Signed(), Signed());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Signed(), Signed(), Signed());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        // Points near the centre carry too little direction to normalise well.
        float sq = glm::dot(p, p);
        if (sq > 1e-6f) return p / std::sqrt(sq);
    }
}

}  // namespace engine
