// Preferences loaded once from their JSON file and written through in full on every change.
#include "platform/storage/Preferences.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/log/Log.h"
#include "platform/storage/File.h"

namespace engine {
namespace {

// Holds the preferences as one ordered JSON object in memory, filled by the constructor and
// answered from by the getters without touching the disk. The setters check their value, then pass
// through Set, which checks the key and rewrites the whole file; deletions save directly. Getters
// test the stored JSON type and range before converting, so a mismatch gives the fallback.
constexpr int kIndent = 2;
constexpr const char* kCorruptSuffix = ".corrupt";

// nlohmann refuses to serialise invalid UTF-8; checking up front keeps the file writable.
bool IsValidUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file(std::move(file)) {
    std::error_code ec;
    // The parameter hides the member and has been moved from, so the body must go through
    // this->file.
    if (!std::filesystem::exists(this->file, ec)) return;
    std::optional<std::string> text = ReadFile(this->file);
    if (!text) {
        Log::Warning("cannot read preferences '" + this->file.string() + "'; starting empty");
        return;
    }
    std::string reason;
    std::optional<OrderedJson> document = ParseOrderedJson(*text, &reason);
    if (document && document->is_object()) {
        values = std::move(*document);
        return;
    }
    // Valid JSON such as [1] parses without setting a reason, so one is supplied here.
    if (document) reason = "not a JSON object";
    Log::Warning("preferences '" + this->file.string() + "' are corrupt (" + reason +
                 "); starting empty and keeping the old file as '" + this->file.string() + kCorruptSuffix +
                 "'");
    // Must happen before any save, which would otherwise replace the corrupt file.
    MoveAside(this->file, kCorruptSuffix);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values.find(key);
    if (it == values.end() || !it->is_number_float()) return fallback;
    double value = it->get<double>();
    // A hand-edited value beyond float's range would not convert meaningfully.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return fallback;
    return static_cast<float>(value);
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer()) return fallback;
    // The unsigned case comes first because is_number_integer accepts both kinds:
    // 18446744073709551615 read as int64 would turn into -1 and pass the range check below.
    if (it->is_number_unsigned()) {
        std::uint64_t value = it->get<std::uint64_t>();
        return value <= std::uint64_t(std::numeric_limits<int>::max()) ? int(value) : fallback;
    }
    std::int64_t value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return int(value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    if (!IsValidUtf8(value)) {
        Log::Error("preference '" + key + "' not set: the value is not valid UTF-8");
        return;
    }
    Set(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; storing one would read back as null.
    if (!std::isfinite(value)) {
        Log::Error("preference '" + key + "' not set: the value is not a finite number");
        return;
    }
    // The shortest text that reads back as this float keeps the file readable (0.1, not 0.100000001).
    char text[32];
    // Widening 0.1f directly gives 0.10000000149...; going through the text "0.1" stores the
    // double 0.1, which GetFloat narrows back to 0.1f.
    double stored = value;
    auto written = std::to_chars(text, text + sizeof text, value);
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, stored);
    Set(key, stored);
}

void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}

bool Preferences::HasKey(const std::string& key) const {
    return values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an absent key erases nothing and skips the disk write.
    if (values.erase(key) > 0) Save();
}

void Preferences::DeleteAll() {
    // An explicit object, since a null document would be saved as "null" and rejected as corrupt
    // on the next load.
    values = OrderedJson::object();
    Save();
}

void Preferences::Set(const std::string& key, OrderedJson value) {
    // One bad key in the document would make every later save fail, so it is refused before
    // insertion.
    if (!IsValidUtf8(key)) {
        Log::Error("preference not set: the key is not valid UTF-8");
        return;
    }
    values[key] = std::move(value);
    Save();
}

void Preferences::Save() const {
    // A failed write is already logged further down; the values stay changed in memory and the
    // next save writes them all again.
    WriteJsonAtomic(file, values, kIndent);
}

}  // namespace engine
