// nlohmann-json behind functions that report errors instead of throwing them.
#include "platform/storage/Json.h"

#include "platform/log/Log.h"
#include "platform/storage/File.h"

namespace engine {
namespace {

// Bracket depth outside strings; the parser itself would accept any depth.
bool NestedTooDeep(std::string_view text) {
    // Counts brackets without checking that they match. Stray closers can take it below zero, but
    // such text is malformed and the parser rejects it.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and brackets behind it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 512 open levels pass; the 513th returns at once.
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

template <typename Document>
std::optional<Document> Parse(std::string_view text, std::string* error) {
    // Must come before the parse, which would build the deep document first.
    if (NestedTooDeep(text)) {
        if (error != nullptr) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Document::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // The reason is written only on failure; after a success *error keeps what it held.
        if (error != nullptr) *error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    return Parse<Json>(text, error);
}

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<OrderedJson>(text, error);
}

bool WriteJsonAtomic(const std::filesystem::path& path, const OrderedJson& document, int indent) {
    std::string text;
    try {
        // dump throws on invalid UTF-8. That happens before any file is touched, so the old one
        // stays as it was.
        text = document.dump(indent < 0 ? -1 : indent);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("cannot write '" + path.string() + "': " + e.what());
        return false;
    }
    text += '\n';
    return WriteFileAtomic(path, text);
}

}  // namespace engine
