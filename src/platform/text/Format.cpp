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
    std::string out;
    if (NonFinite(v, out)) return out;
    if (v == 0.0f) return "0";

    // Exact scientific text "-d.ddd...e±XX"; collect the digits and the power of ten of the first.
    char buf[kExactFloatDigits + 16];
    auto result = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::scientific, kExactFloatDigits);
    std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t e = text.find('e');
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;

    // Round to the significant digits; the rest is exact, so a '5' there means at least half.
    const bool roundUp = digits.size() > kGeneralDigits && digits[kGeneralDigits] >= '5';
    if (digits.size() > kGeneralDigits) digits.resize(kGeneralDigits);
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            // All nines rolled over: 9.99.. becomes 1.00.. one power of ten up.
            digits.assign(1, '1');
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    if (negative) out += '-';
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, intDigits);
        out += '.';
        out.append(digits, intDigits);
    }
    return out;
}

std::string ToInvariant(int v) {
    return IntegerText(v);
}
std::string ToInvariant(std::int64_t v) {
    return IntegerText(v);
}

}  // namespace engine
