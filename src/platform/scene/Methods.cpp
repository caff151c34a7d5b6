// Method bindings: resolving content bindings against live components, and calling them.
#include "platform/scene/Methods.h"

#include "platform/scene/SceneObject.h"

namespace engine {

// Turns a content binding into a live component plus a bound method, calls it, and writes it back
// to JSON. ReadMethodBinding resolves the target, picks the first component that has the method,
// and settles where the argument comes from: a fixed value from content, or the one passed when
// the event is raised. Call relies on that choice, since the bound function takes the argument out
// of the variant by type.
const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object";
    }
    return "";
}

void MethodBinding::Call(const BoundValue& raised) const {
    Component* component = target.get();
    if (!component || !method) return;
    // The method's wrapper reads the variant with std::get, which throws on another type, so
    // either source must hold the kind the method declares; ReadMethodBinding checks this.
    method->call(*component, dynamic ? raised : arg);
}

// The result points into the type's method table, so it is valid only as long as that table.
const BoundMethod* FindBoundMethod(Component& component, std::string_view name) {
    return component.type().Methods(component).Find(name);
}

namespace {

BoundValue ReadArg(const Json& j, ArgKind kind, LoadContext& c) {
    switch (kind) {
        case ArgKind::Float:
            return detail::ReadFloat(j, c);
        case ArgKind::Int: {
            int v = 0;
            // Reading into an int rejects fractions and values out of range: 2.0 gives 2, 2.5
            // fails.
            detail::ReadWholeNumber(j, v, c);
            return v;
        }
        case ArgKind::Bool:
            if (!j.is_boolean()) detail::FailType(c, "true or false", j);
            return j.get<bool>();
        case ArgKind::String:
            if (!j.is_string()) detail::FailType(c, "a string", j);
            return j.get<std::string>();
        case ArgKind::Object:
            return Ref<SceneObject>(j.is_null() ? nullptr : c.ResolveObject(j));
        case ArgKind::None:
            break;
    }
    return {};
}

}  // namespace

MethodBinding ReadMethodBinding(const Json& json, LoadContext& c, ArgKind raisedKind) {
    if (!json.is_object()) detail::FailType(c, "a method binding {\"target\", \"method\"}", json);
    for (const auto& [key, value] : json.items())
        if (key != "target" && key != "method" && key != "arg" && key != "component")
            c.Fail("unknown key '" + key + "' in a method binding");
    if (!json.contains("target") || !json.contains("method") || !json["method"].is_string())
        c.Fail("a method binding needs \"target\" and \"method\"");
    SceneObject* object = c.ResolveObject(json["target"]);
    if (!object) c.Fail("the binding's target no longer exists");
    const std::string name = json["method"].get<std::string>();

    Component* target = nullptr;
    const BoundMethod* method = nullptr;
    // Components are tried in list order. If two bind the same method name the first wins, unless
    // "component" names the type. The object's components must therefore be attached before
    // bindings are read.
    for (const auto& component : object->components()) {
        if (json.contains("component") && component->TypeName() != json["component"].get<std::string>())
            continue;
        if (const BoundMethod* m = FindBoundMethod(*component, name)) {
            target = component.get();
            method = m;
            break;
        }
    }
    if (!method)
        c.Fail("object '" + object->name() + "' has no component with a bound method '" + name + "'");

    MethodBinding binding;
    binding.target = target;
    binding.method = method;
    if (json.contains("arg")) {
        if (method->arg == ArgKind::None) c.Fail("method '" + name + "' takes no argument");
        const std::string base = c.path;
        c.path += ".arg";
        binding.arg = ReadArg(json["arg"], method->arg, c);
        c.path = base;
    } else if (method->arg != ArgKind::None) {
        // Kinds must match exactly, with no conversion: when a float is raised, a method taking a
        // float gets it, while one taking an int needs a fixed "arg".
        if (method->arg != raisedKind)
            c.Fail("method '" + name + "' takes " + ArgKindName(method->arg) + " argument: give \"arg\"");
        binding.dynamic = true;
    }
    return binding;
}

Json WriteMethodBinding(const MethodBinding& binding, const DumpContext& c) {
    Component* target = binding.target.get();
    if (!target || !binding.method) return nullptr;
    Json out{{"target", c.ObjectRef(&target->object())},
             {"component", target->TypeName()},
             {"method", binding.method->name}};
    // A dynamic binding is written without "arg", so reading it back picks the raised argument
    // again.
    if (!binding.dynamic && binding.method->arg != ArgKind::None) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, Ref<SceneObject>>)
                    out["arg"] = c.ObjectRef(v.get());
                else if constexpr (!std::is_same_v<V, std::monostate>)
                    out["arg"] = v;
            },
            binding.arg);
    }
    return out;
}

}  // namespace engine
