// RichText: the markup text widgets accept: <color=#RRGGBB[AA]>, <b>, <size=N> and their closers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

struct TextRun {
    std::string text;
    Color colour = Color::kWhite;
    float size = 36.0f;
    bool bold = false;
};

/// Splits marked-up text into runs of one style; unknown or malformed tags stay as text.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& base);

}  // namespace engine
