// Color: linear RGBA in 0..1 floats, its named constants and parsing from "#RRGGBB[AA]".
#pragma once

#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static const Color kWhite;
    static const Color kBlack;
    static const Color kClear;
    static const Color kRed;
    static const Color kGreen;
    static const Color kBlue;
    static const Color kYellow;
    static const Color kCyan;
    static const Color kMagenta;
    static const Color kGray;

    /// Parses "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case. On bad text returns
    /// white and sets *ok to false; ok may be null.
    static Color FromHex(std::string_view hex, bool* ok = nullptr);

    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::kYellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::kCyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f, 1.0f};

/// Component-wise blend, alpha included; t is clamped to [0, 1].
constexpr Color Lerp(Color from, Color to, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Weighted form so that t = 1 lands exactly on `to`.
    float s = 1.0f - t;
    return {from.r * s + to.r * t, from.g * s + to.g * t, from.b * s + to.b * t, from.a * s + to.a * t};
}

}  // namespace engine
