// Content loading: JSON files under the content root, cached templates and data assets.
#include "platform/scene/Content.h"

#include <fstream>
#include <sstream>

#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/Registry.h"
#include "platform/storage/Json.h"

namespace engine {

namespace {

// Content names are paths inside one folder: nothing absolute, nothing that climbs out.
bool IsSafeContentPath(std::string_view path) {
    // The leading slash and the backslash are refused on the raw text, the dot parts after
    // splitting. Whole parts are compared, so "guns/gun1" and "a..b" pass, while "../x" and
    // "a/./b" fail.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

Content::Content(std::filesystem::path root, Registry& registry, Engine& engine)
    : root_(std::move(root)), registry_(registry), engine_(engine) {
    // The project file is optional: without it project_ keeps its default values. A file that
    // exists but cannot be parsed throws out of the constructor.
    if (std::filesystem::exists(root_ / "project.json"))
        project_ = ProjectSettings::FromJson(ReadJson("project.json"), (root_ / "project.json").string());
}

Json Content::ReadJson(const std::filesystem::path& relative) const {
    const std::filesystem::path file = root_ / relative;
    std::ifstream in(file, std::ios::binary);
    // A failed open gets its own exception type, so that the reference loaders below can tell a
    // missing file from a broken one and blame the referring field.
    if (!in) throw ContentNotFound(file.string());
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    std::optional<Json> json = ParseJson(text.str(), &reason);
    if (!json) throw ContentError(file.string(), "", "malformed JSON: " + reason);
    return std::move(*json);
}

std::shared_ptr<const Template> Content::LoadTemplate(std::string_view path) {
    // The lookup can precede the name check because only names that passed the check are ever put
    // in the cache.
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    if (!IsSafeContentPath(path))
        throw ContentError((root_ / "templates").string(), "",
                           "bad template name '" + std::string(path) + "'");
    const std::filesystem::path relative = std::filesystem::path("templates") / (std::string(path) + ".json");
    auto tpl = std::make_shared<Template>();
    tpl->path = std::string(path);
    tpl->file = (root_ / relative).string();
    tpl->root = ReadJson(relative);
    if (!tpl->root.is_object()) throw ContentError(tpl->file, "", "a template is one object");
    // Cached before validation so that a template may refer to itself.
    templates_.emplace(tpl->path, tpl);
    // A trial build: creating the tree and loading its fields finds content errors now instead of
    // at the first spawn. The builder's objects are never released to a scene; callers get only
    // the JSON kept in the template.
    try {
        ObjectBuilder builder(engine_, this);
        builder.CreateTree(tpl->root, tpl->file, "");
        builder.LoadFields();
    } catch (...) {
        // Without this, the next request would find the broken template in the cache and return it
        // as if it had passed.
        templates_.erase(tpl->path);
        throw;
    }
    return tpl;
}

std::shared_ptr<DataAsset> Content::LoadAsset(std::string_view path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    if (!IsSafeContentPath(path))
        throw ContentError((root_ / "data").string(), "", "bad asset name '" + std::string(path) + "'");
    const std::filesystem::path relative = std::filesystem::path("data") / (std::string(path) + ".json");
    const std::string file = (root_ / relative).string();
    Json json = ReadJson(relative);
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        throw ContentError(file, "", "a data asset is {\"type\": name, \"fields\": {...}}");
    // Unknown keys are errors, so a misspelt "feilds" is reported instead of leaving the asset
    // silently at its defaults.
    for (const auto& [key, value] : json.items())
        if (key != "type" && key != "fields") throw ContentError(file, "", "unknown key '" + key + "'");
    const AssetType* type = registry_.FindAsset(json["type"].get<std::string>());
    if (!type)
        throw ContentError(file, "type", "unknown data asset type '" + json["type"].get<std::string>() + "'");
    std::shared_ptr<DataAsset> asset = type->make();
    asset->path_ = std::string(path);
    // Cached before its fields are read, so an asset that refers back to itself, directly or
    // through others, gets this same instance instead of recursing without end. During that time
    // the instance may be only partly filled.
    assets_.emplace(asset->path_, asset);
    try {
        if (json.contains("fields")) {
            LoadContext context{this, file, "fields", nullptr};
            LoadFields(*asset, json["fields"], context);
        }
        // Runs even when "fields" is absent, so an asset left at its defaults must still pass its
        // own checks.
        asset->Validate(ContentCheck(file, "fields"));
    } catch (...) {
        assets_.erase(asset->path_);
        throw;
    }
    return asset;
}

bool Content::SceneExists(std::string_view name) const {
    // A malformed name counts as a scene that does not exist; LoadSceneFile throws for the same
    // name.
    return IsSafeContentPath(name) &&
           std::filesystem::exists(root_ / "scenes" / (std::string(name) + ".json"));
}

// Scenes are not cached, unlike templates and assets: each call reads and parses the file again.
std::shared_ptr<const SceneFile> Content::LoadSceneFile(std::string_view name) {
    if (!IsSafeContentPath(name))
        throw ContentError((root_ / "scenes").string(), "", "bad scene name '" + std::string(name) + "'");
    const std::filesystem::path relative = std::filesystem::path("scenes") / (std::string(name) + ".json");
    auto scene = std::make_shared<SceneFile>();
    scene->name = std::string(name);
    scene->file = (root_ / relative).string();
    scene->json = ReadJson(relative);
    if (!scene->json.is_object()) throw ContentError(scene->file, "", "a scene is {\"objects\": [...]}");
    for (const auto& [key, value] : scene->json.items())
        if (key != "objects" && key != "settings")
            throw ContentError(scene->file, "", "unknown key '" + key + "'");
    if (!scene->json.contains("objects") || !scene->json["objects"].is_array())
        throw ContentError(scene->file, "objects", "expected an array of objects");
    if (scene->json["objects"].empty())
        throw ContentError(scene->file, "objects", "the scene has no objects");
    return scene;
}

void Content::ClearCache() {
    // Only the cache's own shares are dropped. Whoever still holds a template or asset keeps the
    // old instance, and the next load of that path makes a separate one.
    templates_.clear();
    assets_.clear();
}

// Field hooks for template and asset references.

TemplateRef detail::LoadTemplateForField(const Json& json, LoadContext& context) {
    // The size test refuses extra keys: {"template": "bullets/default"} is accepted, the same
    // object with a second key is not.
    if (!json.is_object() || !json.contains("template") || !json["template"].is_string() || json.size() != 1)
        FailType(context, "{\"template\": \"path\"}", json);
    if (!context.content) context.Fail("templates cannot be loaded here");
    const std::string name = json["template"].get<std::string>();
    try {
        return TemplateRef(context.content->LoadTemplate(name));
    } catch (const ContentNotFound& e) {
        // Only the missing file is turned into an error of this field. Any other ContentError
        // passes through and keeps the file and path where it arose.
        context.Fail("template '" + name + "' not found (" + e.file() + ")");
    }
}

std::shared_ptr<DataAsset> detail::LoadAssetForField(const Json& json, LoadContext& context) {
    if (!json.is_object() || !json.contains("asset") || !json["asset"].is_string() || json.size() != 1)
        FailType(context, "{\"asset\": \"path\"}", json);
    if (!context.content) context.Fail("data assets cannot be loaded here");
    const std::string name = json["asset"].get<std::string>();
    try {
        return context.content->LoadAsset(name);
    } catch (const ContentNotFound& e) {
        context.Fail("data asset '" + name + "' not found (" + e.file() + ")");
    }
}

const std::string& TemplateRef::path() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    return template_ ? template_->path : empty;
}

}  // namespace engine
