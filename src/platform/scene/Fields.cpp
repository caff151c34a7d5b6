// Field loading and dumping: the JSON visitors, reference resolution and the built-in codecs.
#include "platform/scene/Fields.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

// Ten significant digits instead of the stream's default six, so 1234567 prints in full and not as
// 1.23457e+06, while whole values such as 64 still print without trailing zeros.
std::string NumberText(double v) {
    std::ostringstream out;
    out.precision(10);
    out << v;
    return out.str();
}

// A value quoted in an error: one line, however large the value.
std::string Quoted(const Json& value) {
    constexpr std::size_t kShown = 80;
    // The replace handler matters because dump throws on invalid UTF-8 by default, which would
    // hide the content error being reported behind a different exception.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return text;
}

}  // namespace

// An infinite bound counts as absent. The "from ... to" form reads as inclusive, so a range with
// an excluded minimum is spelled in two parts: Above(0).AtMost(179) gives "above 0 and at most
// 179", Between(1, 64) gives "from 1 to 64".
std::string FieldRange::Describe() const {
    const bool hasMin = min != -std::numeric_limits<double>::infinity();
    const bool hasMax = max != std::numeric_limits<double>::infinity();
    if (hasMin && hasMax && !minExcluded) return "from " + NumberText(min) + " to " + NumberText(max);
    std::string text;
    if (hasMin) text = (minExcluded ? "above " : "at least ") + NumberText(min);
    if (hasMax) text += (text.empty() ? "at most " : " and at most ") + NumberText(max);
    return text.empty() ? "any number" : text;
}

namespace detail {

[[noreturn]] void FailType(LoadContext& context, const char* expected, const Json& got) {
    context.Fail(std::string("expected ") + expected + ", got " + Quoted(got));
}

[[noreturn]] void FailFit(LoadContext& context, const Json& got, const std::string& holds) {
    context.Fail(Quoted(got) + " does not fit this field, which holds " + holds);
}

// Reached from the RangeCheck templates with the value already read; for 0 against Above(0) the
// message is "0 is out of range: must be above 0".
[[noreturn]] void FailRange(LoadContext& context, double value, const FieldRange& range) {
    context.Fail(NumberText(value) + " is out of range: must be " + range.Describe());
}

double ReadNumber(const Json& json, LoadContext& context, double limit) {
    if (!json.is_number()) FailType(context, "a number", json);
    const double v = json.get<double>();
    if (!std::isfinite(v) || std::abs(v) > limit)
        FailFit(context, json, "finite numbers up to " + NumberText(limit) + " in size");
    return v;
}

// The size check happens on the double, before the cast, because converting a double beyond
// float's range is undefined. 1e39 therefore fails here instead of reaching the cast.
float ReadFloat(const Json& json, LoadContext& context) {
    return static_cast<float>(ReadNumber(json, context, std::numeric_limits<float>::max()));
}

// The caller must have checked the array's size. The path is extended only for the read, so a bad
// second axis of "position" is reported at "position[1]".
float ReadFloatAt(const Json& array, std::size_t index, LoadContext& context) {
    const std::string base = context.path;
    context.path = base + "[" + std::to_string(index) + "]";
    const float v = ReadFloat(array[index], context);
    context.path = base;
    return v;
}

// The matches callback is a plain function pointer, which lets the Ref<T> codec pass its type test
// while this body stays out of the header. The result is never null: no match ends in Fail.
Component* FindComponentOnObject(SceneObject& object, const Json& json, LoadContext& context,
                                 bool (*matches)(Component*)) {
    const auto& components = object.components();
    if (json.contains("component")) {
        const Json& which = json["component"];
        if (which.is_number_integer()) {
            const auto index = which.get<long long>();
            // The bounds are tested before the element is touched, and the signed type lets -1 be
            // refused. An index that names a component of another type fails too, with no fallback
            // to a search.
            if (index >= 0 && index < static_cast<long long>(components.size()) &&
                matches(components[static_cast<std::size_t>(index)].get()))
                return components[static_cast<std::size_t>(index)].get();
            context.Fail("component " + std::to_string(index) + " of object '" + object.name() +
                         "' is not of the expected type");
        }
        if (!which.is_string()) FailType(context, "a component type name or index", which);
        // Both the type name and the type test must hold; with several components of that type,
        // the first in component order wins. Only an index can name a later one, and that is what
        // dumping writes.
        for (const auto& c : components)
            if (c->TypeName() == which.get<std::string>() && matches(c.get())) return c.get();
        context.Fail("object '" + object.name() + "' has no component '" + which.get<std::string>() +
                     "' of the expected type");
    }
    for (const auto& c : components)
        if (matches(c.get())) return c.get();
    context.Fail("object '" + object.name() + "' has no component of the expected type");
}

// The component must be non-null and listed on its own object, since a miss would yield the list's
// size.
int ComponentIndexOf(const Component* component) {
    const auto& list = component->object().components();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    return static_cast<int>(it - list.begin());
}

// Passing null through lets an empty component reference be dumped as JSON null by ObjectRef.
const SceneObject* ObjectOf(const Component* component) {
    return component ? &component->object() : nullptr;
}

}  // namespace detail

SceneObject* LoadContext::ResolveObject(const Json& json) const {
    if (!json.is_object())
        detail::FailType(const_cast<LoadContext&>(*this), "a reference {\"ref\": id}", json);
    // "component" is accepted but not used here; FindComponentOnObject reads it from the same JSON
    // afterwards.
    for (const auto& [key, value] : json.items())
        if (key != "ref" && key != "component" && key != "handle")
            Fail("unknown key '" + key + "' in a reference");
    // Handled before the id lookup, so it works without an id table. A handle that resolves to
    // neither an object nor a component gives null, not a content error.
    if (json.contains("handle")) {
        // Copies of live objects keep references that point outside the copied tree.
        const Json& h = json["handle"];
        Handle handle{h.at(0).get<std::uint32_t>(), h.at(1).get<std::uint32_t>()};
        Object* target = HandleTable::Resolve(handle);
        if (auto* object = dynamic_cast<SceneObject*>(target)) return object;
        if (auto* component = dynamic_cast<Component*>(target)) return &component->object();
        return nullptr;
    }
    if (!json.contains("ref") || !json["ref"].is_string()) Fail("a reference needs \"ref\": \"id\"");
    const std::string id = json["ref"].get<std::string>();
    if (!ids) Fail("reference '" + id + "' cannot be resolved here (data assets do not reference objects)");
    auto it = ids->find(id);
    if (it == ids->end()) Fail("unknown reference '" + id + "'");
    return it->second;
}

// Objects inside the dumped subtree are written by id, so loading the copy maps them to its own
// objects. Others are written as an index and generation pair, in the order ResolveObject reads
// them, and keep pointing at the live object. Null and destroyed objects become JSON null.
Json DumpContext::ObjectRef(const SceneObject* object) const {
    if (!object || object->IsDestroyed()) return nullptr;
    if (ids) {
        auto it = ids->find(object);
        if (it != ids->end()) return Json{{"ref", it->second}};
    }
    return Json{{"handle", {object->handle().index, object->handle().generation}}};
}

void JsonFieldLoader::Visit(const char* name, FieldAccess& access) {
    auto it = fields_.find(name);
    // Recorded even when the key is absent, which is harmless because CheckAllUsed walks only the
    // keys present in the JSON.
    used_.emplace_back(name);
    const std::string base = context_.path;
    context_.path = base.empty() ? name : base + "." + name;
    if (it == fields_.end())
        access.CheckAbsent(context_);
    else
        access.Read(*it, context_);
    context_.path = base;
}

// Meaningful only after the target's Fields has visited this loader; before that, every key would
// count as unknown.
void JsonFieldLoader::CheckAllUsed() const {
    for (const auto& [key, value] : fields_.items())
        if (std::find(used_.begin(), used_.end(), key) == used_.end())
            context_.Fail("unknown field '" + key + "'");
}

void FieldCodec<Quat>::Read(const Json& j, Quat& v, LoadContext& c) {
    if (j.is_array() && j.size() == 3) {
        Vec3 e = detail::ReadVector<Vec3, 3>(j, c);
        v = Euler(e.x, e.y, e.z);
    } else if (j.is_array() && j.size() == 4) {
        Vec4 q = detail::ReadVector<Vec4, 4>(j, c);
        // A zero quaternion is no rotation at all, and normalising it gives NaN.
        if (glm::length(q) < 1e-6f) c.Fail("a quaternion [x, y, z, w] needs a length above 0");
        // Content stores w last but the Quat constructor takes it first: [0, 0, 0, 2] becomes
        // Quat(2, 0, 0, 0), then unit length with w = 1.
        v = glm::normalize(Quat(q.w, q.x, q.y, q.z));
    } else {
        detail::FailType(c, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", j);
    }
}

// Four numbers, so that Read takes its quaternion branch and a copied rotation does not pass
// through Euler angles.
Json FieldCodec<Quat>::Write(const Quat& v, const DumpContext&) {
    return Json::array({v.x, v.y, v.z, v.w});
}

void FieldCodec<Color>::Read(const Json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        bool ok = false;
        v = Color::FromHex(j.get<std::string>(), &ok);
        if (!ok) c.Fail("bad colour '" + j.get<std::string>() + "'");
        return;
    }
    // The size is settled here because ReadFloatAt does not check its index. Channels are not
    // clamped, so values above 1 load as given.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        detail::FailType(c, "a colour [r, g, b(, a)] or \"#RRGGBB\"", j);
    v.r = detail::ReadFloatAt(j, 0, c);
    v.g = detail::ReadFloatAt(j, 1, c);
    v.b = detail::ReadFloatAt(j, 2, c);
    v.a = j.size() == 4 ? detail::ReadFloatAt(j, 3, c) : 1.0f;
}

// Alpha is written even when it is 1, which spares Read its three-number default.
Json FieldCodec<Color>::Write(const Color& v, const DumpContext&) {
    return Json::array({v.r, v.g, v.b, v.a});
}

}  // namespace engine
