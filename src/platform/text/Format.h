// Number formatting for display and saved text, independent of the C locale.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Non-finite values print as "NaN", "Infinity" and "-Infinity" in every function below.

/// v rounded to a whole number (halves away from zero): digits and a leading '-' only, never "-0",
/// no separators and no exponent however large.
std::string F0(double v);
/// v with at most 7 significant digits (halves away from zero), no exponent, no trailing zeros and
/// no trailing '.': "150", "136.5", "0.0001234".
std::string General(float v);
/// Decimal digits with a leading '-' for negatives.
std::string ToInvariant(int v);
std::string ToInvariant(std::int64_t v);

}  // namespace engine
