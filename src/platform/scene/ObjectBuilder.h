// ObjectBuilder: turns object JSON (scenes, templates, clones) into scene objects in two passes:
// every object and component first, then every field, so references can point anywhere in the file.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Fields.h"

namespace engine {

class Content;
class Engine;
class SceneObject;
class Component;
struct Template;

/// Content files are checked in full; copies (of templates already checked, or of live objects
/// whose values were set at run time) skip the range and world-bound checks.
enum class BuildSource { Content, Copy };

class ObjectBuilder {
public:
    ObjectBuilder(Engine& engine, Content* content, BuildSource source = BuildSource::Content);
    ~ObjectBuilder();

    /// Pass one: makes the object tree described by json (and nested template instances). Trees made
    /// one after another share one set of ids, as the root objects of one scene file do.
    SceneObject* CreateTree(const Json& json, const std::string& file, const std::string& path);
    /// Pass two: reads every component's fields; throws ContentError.
    void LoadFields();
    /// Hands the made objects over to the caller (in creation order) so they are not deleted.
    std::vector<std::unique_ptr<SceneObject>> Release();
    const std::vector<SceneObject*>& roots() const { return roots_; }
    /// Whether any made object carries a component of that content type name.
    bool HasComponent(std::string_view typeName) const;

private:
    using IdMap = std::unordered_map<std::string, SceneObject*>;
    struct PendingFields {
        Component* component;
        const Json* fields;
        const IdMap* ids;
        std::string file;
        std::string path;
    };

    SceneObject* CreateNode(const Json& json, const std::string& file, const std::string& path,
                            SceneObject* parent, IdMap& ids);

    Engine& engine_;
    Content* content_;
    BuildSource source_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::deque<IdMap> idMaps_;
    std::vector<std::shared_ptr<const Template>> ownedTemplates_;
    std::vector<const Template*> expanding_;  // template instances being made, outermost first
    std::vector<PendingFields> pending_;
    std::vector<PendingFields> checks_;  // every component, validated once all fields are in
};

/// The JSON of an object tree as content would describe it, with references inside the tree as
/// local ids and references outside it kept as live handles (what Instantiate of a live object uses).
Json DumpObjectTree(const SceneObject& root);

}  // namespace engine
