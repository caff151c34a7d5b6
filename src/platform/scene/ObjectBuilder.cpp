// ObjectBuilder: object JSON to scene objects, and object trees back to JSON.
#include "platform/scene/ObjectBuilder.h"

#include <algorithm>

#include "platform/scene/Content.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"

namespace engine {

namespace {

// Expands object JSON into scene objects in two passes and dumps live trees back into the same
// JSON form. CreateTree recurses through CreateNode, which makes objects, expands templates and
// attaches components, but only queues the component fields with the id map they resolve against.
// LoadFields must run after the last CreateTree call, once every id is registered; Release then
// hands the objects over, and whatever was not released dies with the builder. DumpObjectTree goes
// the other way, first giving each object an id and then writing the nodes.
const char* const kObjectKeys[] = {"id",       "name",  "tag",        "layer",    "active",  "position",
                                   "rotation", "scale", "components", "children", "template"};

[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& message) {
    throw ContentError(file, path, message);
}

// Leaves out the dot at the root, where the path is empty: "" and "layer" give "layer", while
// "children[0]" and "layer" give "children[0].layer".
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, Content* content, BuildSource source)
    : engine_(engine), content_(content), source_(source) {}
// After Release the list is empty, so this deletes only objects that were never handed over, for
// example when a ContentError ended the build.
ObjectBuilder::~ObjectBuilder() {
    // Children before parents would not matter (no hooks run), but keep creation order reversed.
    while (!objects_.empty()) objects_.pop_back();
}

SceneObject* ObjectBuilder::CreateTree(const Json& json, const std::string& file, const std::string& path) {
    // The front map belongs to the trees passed to CreateTree, so an id used in two roots counts
    // as a duplicate. Maps for template instances are added behind it.
    if (idMaps_.empty()) idMaps_.emplace_back();
    SceneObject* root = CreateNode(json, file, path, nullptr, idMaps_.front());
    roots_.push_back(root);
    return root;
}

// Makes one node and its subtree, depth first. A template instance is built by a nested call on
// the template's root, and then this call applies its own name, tag, layer, active state and
// transform on top, so the instance's values win over the template's.
SceneObject* ObjectBuilder::CreateNode(const Json& json, const std::string& file, const std::string& path,
                                       SceneObject* parent, IdMap& ids) {
    if (!json.is_object()) Fail(file, path, "expected an object");
    for (const auto& [key, value] : json.items())
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
            Fail(file, path, "unknown key '" + key + "'");

    LoadContext context{content_, file, path, &ids, source_ == BuildSource::Content};
    // Returns false and leaves value untouched when the key is absent, so callers assign only on
    // true and the object keeps its default or template value. The range check is compiled only
    // for types that have one, and runs only when a range is given and the source is Content.
    auto read = [&](const char* key, auto& value, const FieldRange* range = nullptr) {
        using T = std::decay_t<decltype(value)>;
        if (!json.contains(key)) return false;
        context.path = Join(path, key);
        FieldCodec<T>::Read(json[key], value, context);
        if constexpr (requires { RangeCheck<T>::Check(value, *range, context); })
            if (range && context.checkRanges) RangeCheck<T>::Check(value, *range, context);
        context.path = path;
        return true;
    };

    SceneObject* object = nullptr;
    if (json.contains("template")) {
        if (json.contains("components") || json.contains("children"))
            Fail(file, path, "a template instance takes no components or children of its own");
        if (!content_) Fail(file, path, "templates cannot be loaded here");
        if (!json["template"].is_string()) Fail(file, Join(path, "template"), "expected a template name");
        const std::string name = json["template"].get<std::string>();
        std::shared_ptr<const Template> tpl;
        try {
            // A missing template is reported again at the place that names it, with the file that
            // was looked for in brackets.
            tpl = content_->LoadTemplate(name);
        } catch (const ContentNotFound& e) {
            Fail(file, Join(path, "template"), "template '" + name + "' not found (" + e.file() + ")");
        }
        // A template inside itself, directly or through others, would be expanded for ever.
        if (auto it = std::find(expanding_.begin(), expanding_.end(), tpl.get()); it != expanding_.end()) {
            // If 'A' holds 'B' and 'B' holds 'A' again, the search stops at the outer 'A' and the
            // chain reads 'A' > 'B' > 'A'.
            std::string chain;
            for (; it != expanding_.end(); ++it) chain += "'" + (*it)->path + "' > ";
            Fail(file, Join(path, "template"),
                 "template '" + name + "' contains itself: " + chain + "'" + name + "'");
        }
        // Queued fields point into the template's JSON, so the template has to stay alive until
        // LoadFields has read them.
        ownedTemplates_.push_back(tpl);
        expanding_.push_back(tpl.get());
        // Each instance gets its own id map, so two instances of one template can repeat the same
        // ids without clashing. The deque keeps earlier maps in place as it grows, which the
        // queued pointers to them depend on.
        object = CreateNode(tpl->root, tpl->file, "", parent, idMaps_.emplace_back());
        expanding_.pop_back();
    } else {
        object = objects_.emplace_back(std::make_unique<SceneObject>(engine_, "Object")).get();
        if (parent) {
            object->transform_.parent_ = &parent->transform_;
            parent->transform_.children_.push_back(&object->transform_);
        }
    }

    std::string name;
    if (read("name", name)) object->name_ = name;
    if (json.contains("tag")) {
        std::string tag;
        read("tag", tag);
        // Without content there is no project to ask, so the tag is accepted as it is.
        if (content_ && !content_->project().HasTag(tag))
            Fail(file, Join(path, "tag"), "tag '" + tag + "' is not declared in project.json");
        object->tag_ = tag;
    }
    if (json.contains("layer")) {
        const Json& layer = json["layer"];
        // A number is used directly and a name is looked up in the project: with "12": "Hittable"
        // declared, both 12 and "Hittable" give 12. An unknown name, another JSON type, or a name
        // without content ends up as -1 and fails below.
        int index = layer.is_number_integer() ? layer.get<int>()
                    : layer.is_string() && content_
                        ? content_->project().NameToLayer(layer.get<std::string>())
                        : -1;
        if (index < 0 || index > 31) Fail(file, Join(path, "layer"), "unknown layer " + layer.dump());
        object->layer_ = index;
    }
    bool active = true;
    if (read("active", active)) object->activeSelf_ = active;
    Vec3 v;
    Quat q;
    static constexpr FieldRange kInWorld = InWorld();
    if (read("position", v, &kInWorld)) object->transform_.localPosition_ = v;
    if (read("rotation", q)) object->transform_.localRotation_ = q;
    if (read("scale", v)) object->transform_.localScale_ = v;
    if (json.contains("id")) {
        if (!json["id"].is_string()) Fail(file, Join(path, "id"), "expected a string");
        // An instance's id goes into the map of the file that places it, not into the template's
        // own map.
        if (!ids.emplace(json["id"].get<std::string>(), object).second)
            Fail(file, Join(path, "id"), "duplicate id '" + json["id"].get<std::string>() + "'");
    }

    if (json.contains("components")) {
        const Json& components = json["components"];
        if (!components.is_array()) Fail(file, Join(path, "components"), "expected an array");
        for (std::size_t i = 0; i < components.size(); ++i) {
            const std::string cpath = Join(path, "components[" + std::to_string(i) + "]");
            const Json& c = components[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail(file, cpath, "a component is {\"type\": name, \"fields\": {...}}");
            for (const auto& [key, value] : c.items())
                if (key != "type" && key != "fields" && key != "enabled")
                    Fail(file, cpath, "unknown key '" + key + "'");
            const std::string typeName = c["type"].get<std::string>();
            // The engine's registry is asked first; the known types are only a fallback.
            const ComponentType* type = engine_.registry().FindComponent(typeName);
            if (!type) type = FindKnownComponentType(typeName);
            if (!type) Fail(file, Join(cpath, "type"), "unknown component type '" + typeName + "'");
            if (!type->make)
                Fail(file, Join(cpath, "type"),
                     "component type '" + typeName + "' cannot be made from content");
            std::unique_ptr<Component> component = type->make();
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) Fail(file, Join(cpath, "enabled"), "expected true or false");
                component->enabledSelf_ = c["enabled"].get<bool>();
            }
            Component* raw = object->Attach(std::move(component), *type, false);
            // Stores pointers to the JSON and the id map, not copies, so the JSON given to
            // CreateTree must outlive LoadFields.
            if (c.contains("fields"))
                pending_.push_back({raw, &c["fields"], &ids, file, Join(cpath, "fields")});
            // Queued even for a component without "fields", so that it is validated too. The null
            // is never read, because the check uses only the component, file and path.
            checks_.push_back({raw, nullptr, &ids, file, Join(cpath, "fields")});
        }
    }
    if (json.contains("children")) {
        const Json& children = json["children"];
        if (!children.is_array()) Fail(file, Join(path, "children"), "expected an array");
        for (std::size_t i = 0; i < children.size(); ++i)
            CreateNode(children[i], file, Join(path, "children[" + std::to_string(i) + "]"), object, ids);
    }
    return object;
}

// Validation waits for a second loop, so a component's Validate runs when the fields of all the
// others are already read. Both queues are emptied, so a later call handles only trees created
// since.
void ObjectBuilder::LoadFields() {
    for (const PendingFields& p : pending_) {
        LoadContext context{content_, p.file, p.path, p.ids, source_ == BuildSource::Content};
        engine::LoadFields(*p.component, *p.fields, context);
    }
    pending_.clear();
    for (const PendingFields& p : checks_) p.component->Validate(ContentCheck(p.file, p.path));
    checks_.clear();
}

// Looks through objects still held here, so it finds nothing after Release.
bool ObjectBuilder::HasComponent(std::string_view typeName) const {
    for (const auto& object : objects_)
        for (const auto& component : object->components())
            if (component->TypeName() == typeName) return true;
    return false;
}

std::vector<std::unique_ptr<SceneObject>> ObjectBuilder::Release() {
    roots_.clear();
    return std::move(objects_);
}

namespace {

// Numbers objects in preorder by the map's current size: the root is o0, its first child o1, that
// child's own child o2, and the root's second child o3. Destroyed objects are skipped with their
// whole subtree.
void AssignIds(const SceneObject& o, std::unordered_map<const SceneObject*, std::string>& ids) {
    if (o.IsDestroyed()) return;
    std::string id = std::to_string(ids.size());
    id.insert(id.begin(), 'o');  // not "o" + ...: g++ 12 warns falsely on that form
    ids.emplace(&o, std::move(id));
    for (const Transform* child : o.transform().children()) AssignIds(child->object(), ids);
}

// Writes only keys that CreateNode accepts. Template instances come out expanded as plain objects
// with their components and children, never as a "template" key.
Json DumpNode(const SceneObject& o, const DumpContext& context) {
    const Transform& t = o.transform();
    // The lookup throws for an object without an id, so the walk must skip the same destroyed
    // objects as AssignIds, and the root itself must not be destroyed.
    Json out{{"id", context.ids->at(&o)},
             {"name", o.name()},
             {"tag", o.tag()},
             {"layer", o.layer()},
             {"active", o.activeSelf()},
             {"position", FieldCodec<Vec3>::Write(t.localPosition(), context)},
             {"rotation", FieldCodec<Quat>::Write(t.localRotation(), context)},
             {"scale", FieldCodec<Vec3>::Write(t.localScale(), context)}};
    Json components = Json::array();
    for (const auto& c : o.components()) {
        if (!c->IsAlive()) continue;
        components.push_back(
            {{"type", c->TypeName()}, {"enabled", c->enabled()}, {"fields", DumpFields(*c, context)}});
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.children())
        if (!child->object().IsDestroyed()) children.push_back(DumpNode(child->object(), context));
    out["children"] = std::move(children);
    return out;
}

}  // namespace

Json DumpObjectTree(const SceneObject& root) {
    std::unordered_map<const SceneObject*, std::string> ids;
    // All ids must exist before the first node is written, since a field may refer to an object
    // that comes later in the tree.
    AssignIds(root, ids);
    DumpContext context{&ids};
    return DumpNode(root, context);
}

}  // namespace engine
