// RichText: a small tag parser with a style stack per tag kind.
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

// Turns a marked-up string into runs of uniform style. ParseRichText scans the markup once,
// gathering plain characters in a pending buffer while a colour stack, a size stack and a bold
// depth hold the current style; ParseColour and ParseSize check the tag values. An accepted tag
// flushes the buffer before it changes the style, so text keeps the style in force when it was
// read.
std::optional<Color> ParseColour(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        bool ok = true;
        Color c = Color::FromHex(value, &ok);
        if (ok) return c;
        return std::nullopt;
    }
    struct Named {
        const char* name;
        Color colour;
    };
    static const Named kNamed[] = {
        {"white", Color::kWhite}, {"black", Color::kBlack}, {"red", Color::kRed},
        {"green", Color::kGreen}, {"blue", Color::kBlue},   {"yellow", Color::kYellow},
        {"cyan", Color::kCyan},   {"grey", Color::kGray},   {"gray", Color::kGray}};
    for (const Named& n : kNamed)
        if (value == n.name) return n.colour;
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view value) {
    float out = 0.0f;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    // The number must fill the whole value, so 12px is refused, and the negated comparison turns
    // away NaN along with zero and negatives.
    if (ec != std::errc() || end != value.data() + value.size() || !(out > 0.0f)) return std::nullopt;
    return out;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& base) {
    std::vector<TextRun> runs;
    // The base style stays at the bottom of both stacks, as the closers refuse to pop the last
    // entry, so back() is valid throughout.
    std::vector<Color> colours{base.colour};
    std::vector<float> sizes{base.size};
    int boldDepth = base.bold ? 1 : 0;
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{std::move(pending), colours.back(), sizes.back(), boldDepth > 0};
        pending.clear();
        // Joins neighbours of equal style, so a<b></b>b comes out as the single run ab.
        if (!runs.empty() && runs.back().colour == run.colour && runs.back().size == run.size &&
            runs.back().bold == run.bold)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };
    // Applies one tag; false when it is not one of ours, so it shows as text.
    auto apply = [&](std::string_view tag) {
        if (tag == "b") {
            flush();
            ++boldDepth;
        } else if (tag == "/b" && boldDepth > (base.bold ? 1 : 0)) {
            flush();
            --boldDepth;
        } else if (tag.starts_with("color=")) {
            auto c = ParseColour(tag.substr(6));
            // Refused before flush and push, so a bad value leaves the style and the pending text
            // untouched.
            if (!c) return false;
            flush();
            colours.push_back(*c);
        } else if (tag == "/color" && colours.size() > 1) {
            flush();
            colours.pop_back();
        } else if (tag.starts_with("size=")) {
            auto s = ParseSize(tag.substr(5));
            if (!s) return false;
            flush();
            sizes.push_back(*s);
        } else if (tag == "/size" && sizes.size() > 1) {
            flush();
            sizes.pop_back();
        } else {
            return false;
        }
        return true;
    };

    for (std::size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            const std::size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos && apply(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // A refused tag gives up just its opening bracket and the scan resumes one character on,
        // so in <<b> the second bracket still opens a bold tag.
        pending += markup[i++];
    }
    flush();
    return runs;
}

}  // namespace engine
