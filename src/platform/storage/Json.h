// JSON documents for content, saves and preferences: exception-free parsing and atomic writing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
/// Keeps keys in insertion order; use it where key order is part of a file format.
using OrderedJson = nlohmann::ordered_json;

/// Arrays and objects nested deeper than this are refused before parsing: copying, printing or
/// comparing such a document would run out of stack.
inline constexpr int kMaxJsonDepth = 512;

/// Parses one JSON document; nullopt on any error (bad syntax, trailing text, invalid UTF-8,
/// nesting beyond kMaxJsonDepth), with a readable reason in *error when given. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

/// As ParseJson, keeping object keys in the order they appear in the text.
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

/// Serialises the document (indent < 0: compact, one line) plus a final newline and writes it
/// through WriteFileAtomic; a document holding invalid UTF-8 is logged as an error and not written.
bool WriteJsonAtomic(const std::filesystem::path& path, const OrderedJson& document, int indent = -1);

}  // namespace engine
