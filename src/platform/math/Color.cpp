// Color parsing from hex text.
#include "platform/math/Color.h"

namespace engine {
namespace {

// Turns hex text into float channels two digits at a time, where a -1 from HexDigit ends the parse
// with white.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::FromHex(std::string_view hex, bool* ok) {
    if (ok) *ok = false;
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return kWhite;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters run i over 0..2 and leave alpha at 1; nine also fill channels[3]. "80"
    // gives 8 * 16 + 0 = 128, about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = HexDigit(hex[1 + i * 2]);
        int lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return kWhite;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (ok) *ok = true;
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
