// ContentError: a load failure that names the content file and the JSON path inside it.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& path, const std::string& message)
        : std::runtime_error(file + ": " + (path.empty() ? "" : path + ": ") + message),
          file_(file),
          path_(path) {}
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    std::string file_;
    std::string path_;
};

/// The content file itself is missing. Whoever followed a reference to it rethrows this as an error
/// of the referring file and field, which is where the fault is.
class ContentNotFound : public ContentError {
public:
    explicit ContentNotFound(const std::string& file) : ContentError(file, "", "file not found") {}
};

}  // namespace engine
