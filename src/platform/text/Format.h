// Number formatting for display and saved text, independent of the C locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Non-finite values print as "NaN", "Infinity" and "-Infinity" in every function below.

/// v rounded to a whole number (halves away from zero): digits and a leading '-' only, never "-0",
/// no separators and no exponent however large.
std::string F0(double v);
/// v with at most 7 significant digits (halves away from zero), no exponent, no trailing zeros and
/// no trailing '.': "150", "136.5", "0.0001234".
std::string General(float v);
/// Room for any General text: a sign and 39 digits of the largest float, or "0.", 44 zeros and the
/// digits of the smallest.
inline constexpr std::size_t kGeneralCapacity = 64;
/// General written into the caller's buffer without allocating; the view points into `out`.
std::string_view General(float v, std::span<char, kGeneralCapacity> out);
/// Decimal digits with a leading '-' for negatives.
std::string ToInvariant(int v);
std::string ToInvariant(std::int64_t v);

}  // namespace engine
