// Content: the game's data under content/: project settings, scenes, templates and data assets.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/DataAsset.h"
#include "platform/scene/Project.h"
#include "platform/scene/Template.h"

namespace engine {

class Engine;
class Registry;

struct SceneFile {
    std::string name;
    std::string file;
    Json json;
};

class Content {
public:
    Content(std::filesystem::path root, Registry& registry, Engine& engine);

    const std::filesystem::path& root() const { return root_; }
    const ProjectSettings& project() const { return project_; }
    Registry& registry() const { return registry_; }
    Engine& engine() const { return engine_; }

    /// Parses and validates a template once ("bullets/default"); throws ContentError.
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    /// Loads a data asset once ("guns/gun1"); throws ContentError.
    std::shared_ptr<DataAsset> LoadAsset(std::string_view path);
    /// Parses a scene file ("Main Play Scene"); objects are made only when the scene activates.
    std::shared_ptr<const SceneFile> LoadSceneFile(std::string_view name);
    bool SceneExists(std::string_view name) const;

    /// Reads and parses a JSON file relative to the content root; throws ContentError.
    Json ReadJson(const std::filesystem::path& relative) const;
    /// Drops cached templates and assets (tests that rewrite content).
    void ClearCache();

private:
    std::filesystem::path root_;
    Registry& registry_;
    Engine& engine_;
    ProjectSettings project_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> assets_;
};

}  // namespace engine
