// Number formatting on std::to_chars, which never consults the locale.
#include "platform/text/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

constexpr int kGeneralDigits = 7;
// Enough digits to write any float's binary value exactly, so rounding below sees the true value.
constexpr int kExactFloatDigits = 150;

bool NonFinite(double v, std::string& out) {
    if (std::isnan(v)) {
        out = "NaN";
    } else if (std::isinf(v)) {
        out = v < 0 ? "-Infinity" : "Infinity";
    } else {
        return false;
    }
    return true;
}

template <typename T>
std::string IntegerText(T v) {
    char buf[24];
    auto result = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, result.ptr);
}

}  // namespace

std::string F0(double v) {
    std::string out;
    if (NonFinite(v, out)) return out;
    double r = std::round(v);  // halves away from zero
    if (r == 0.0) r = 0.0;     // drops the sign of -0
    char buf[400];             // the largest double has 309 digits
    auto result = std::to_chars(buf, buf + sizeof(buf), r, std::chars_format::fixed, 0);
    return std::string(buf, result.ptr);
}

std::string General(float v) {
    char buf[kGeneralCapacity];
    return std::string(General(v, buf));
}

std::string_view General(float v, std::span<char, kGeneralCapacity> out) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0.0f) return "0";

    // Exact scientific text "-d.ddd...e±XX"; collect the digits and the power of ten of the first.
    char buf[kExactFloatDigits + 16];
    auto result = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::scientific, kExactFloatDigits);
    std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t e = text.find('e');
    std::string_view power = text.substr(e + 1);
    if (!power.empty() && power.front() == '+') power.remove_prefix(1);
    int exponent = 0;
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    // Only the first significant digits and one more (for rounding) are ever needed.
    char digits[kGeneralDigits + 1];
    std::size_t count = 0;
    for (char c : text.substr(0, e))
        if (c != '.' && count < sizeof(digits)) digits[count++] = c;

    // Round to the significant digits; the rest is exact, so a '5' there means at least half.
    const bool roundUp = count > kGeneralDigits && digits[kGeneralDigits] >= '5';
    if (count > kGeneralDigits) count = kGeneralDigits;
    if (roundUp) {
        int i = static_cast<int>(count) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            // All nines rolled over: 9.99.. becomes 1.00.. one power of ten up.
            digits[0] = '1';
            count = 1;
            ++exponent;
        }
    }
    while (count > 1 && digits[count - 1] == '0') --count;

    std::size_t n = 0;
    auto put = [&](char c) { out[n++] = c; };
    auto putDigits = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) put(digits[i]);
    };
    if (negative) put('-');
    if (exponent < 0) {
        put('0');
        put('.');
        for (int i = 0; i < -exponent - 1; ++i) put('0');
        putDigits(0, count);
        return {out.data(), n};
    }
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (count <= intDigits) {
        putDigits(0, count);
        for (std::size_t i = count; i < intDigits; ++i) put('0');
    } else {
        putDigits(0, intDigits);
        put('.');
        putDigits(intDigits, count);
    }
    return {out.data(), n};
}

std::string ToInvariant(int v) {
    return IntegerText(v);
}
std::string ToInvariant(std::int64_t v) {
    return IntegerText(v);
}

}  // namespace engine
