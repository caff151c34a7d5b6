// Player preferences: string, float and int values by key, kept in one JSON file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/storage/Json.h"

namespace engine {

/// Typed key-value store backed by one JSON object file. Every change is written to disk before the
/// call returns. Values keep their type: a key read as another type gives the fallback (an int is
/// not a float and a float is not an int). Keys of other JSON types in the file are kept untouched.
class Preferences {
public:
    /// Loads the file; a missing file starts empty, a corrupt one is moved aside to file + ".corrupt".
    explicit Preferences(std::filesystem::path file);

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The value stored as a string, else the fallback.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    /// The value stored as a float, else the fallback.
    float GetFloat(const std::string& key, float fallback = 0) const;
    /// The value stored as an int, else the fallback (also for whole numbers beyond int's range).
    int GetInt(const std::string& key, int fallback = 0) const;

    /// Stores the string and writes the file; text that is not valid UTF-8 is refused with an error.
    void SetString(const std::string& key, const std::string& value);
    /// Stores the float and writes the file; NaN and infinities are refused with an error.
    void SetFloat(const std::string& key, float value);
    /// Stores the int and writes the file.
    void SetInt(const std::string& key, int value);

    /// True when the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    /// Removes the key and writes the file.
    void DeleteKey(const std::string& key);
    /// Removes every key and writes the file.
    void DeleteAll();

    /// The backing file.
    const std::filesystem::path& File() const { return file; }

private:
    void Set(const std::string& key, OrderedJson value);
    void Save() const;

    std::filesystem::path file;
    OrderedJson values = OrderedJson::object();
};

}  // namespace engine
