// Field reflection: a component or data asset declares its serialized fields once, and the same
// declaration loads content JSON, clones objects (with reference remapping) and dumps state.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Types.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/FieldRange.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class Content;
class Engine;
class SceneObject;
class Component;

/// What reading a field needs: where we are (for errors) and how to resolve references.
struct LoadContext {
    Content* content = nullptr;
    std::string file;
    std::string path;
    // Object ids of the file (or of the subtree being cloned).
    const std::unordered_map<std::string, SceneObject*>* ids = nullptr;
    // Off for copies of live objects: values set at run time are not content.
    bool checkRanges = true;

    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(file, path, message); }
    SceneObject* ResolveObject(const Json& json) const;
};

/// What writing a field needs: local ids for objects inside the subtree being dumped.
struct DumpContext {
    const std::unordered_map<const SceneObject*, std::string>* ids = nullptr;
    Json ObjectRef(const SceneObject* object) const;
};

/// Handed to Validate hooks after loading: a failure names the file, the object path and the field
/// (an empty field names the component itself).
class ContentCheck {
public:
    ContentCheck(std::string file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw ContentError(file_, path_.empty() || field.empty() ? path_ + field : path_ + "." + field,
                           message);
    }

private:
    std::string file_;
    std::string path_;
};

struct FieldAccess {
    virtual void Read(const Json& json, LoadContext& context) = 0;
    virtual Json Write(const DumpContext& context) const = 0;
    /// The field is absent from content: its built-in value must still satisfy a declared range.
    virtual void CheckAbsent(LoadContext&) const {}

protected:
    ~FieldAccess() = default;
};

template <class T>
struct FieldCodec;

/// Checks a loaded value against a FieldRange: numbers, vectors (each axis) and arrays of them.
template <class T>
struct RangeCheck;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <class T>
    void operator()(const char* name, T& value);
    /// A field whose content value must lie in `range`.
    template <class T>
    void operator()(const char* name, T& value, const FieldRange& range);
    virtual void Visit(const char* name, FieldAccess& access) = 0;
};

template <class T>
struct TypedFieldAccess final : FieldAccess {
    explicit TypedFieldAccess(T& v) : value(v) {}
    void Read(const Json& json, LoadContext& context) override { FieldCodec<T>::Read(json, value, context); }
    Json Write(const DumpContext& context) const override { return FieldCodec<T>::Write(value, context); }
    T& value;
};

template <class T>
struct RangedFieldAccess final : FieldAccess {
    RangedFieldAccess(T& v, const FieldRange& r) : value(v), range(r) {}
    void Read(const Json& json, LoadContext& context) override {
        FieldCodec<T>::Read(json, value, context);
        if (context.checkRanges) RangeCheck<T>::Check(value, range, context);
    }
    Json Write(const DumpContext& context) const override { return FieldCodec<T>::Write(value, context); }
    void CheckAbsent(LoadContext& context) const override {
        if (!context.checkRanges) return;
        try {
            RangeCheck<T>::Check(value, range, context);
        } catch (const ContentError&) {
            context.Fail("missing, and its built-in value does not do: must be " + range.Describe());
        }
    }
    T& value;
    const FieldRange& range;
};

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    TypedFieldAccess<T> access(value);
    Visit(name, access);
}

template <class T>
void FieldVisitor::operator()(const char* name, T& value, const FieldRange& range) {
    RangedFieldAccess<T> access(value, range);
    Visit(name, access);
}

/// Reads the keys of a JSON object into declared fields; a key no field claims is a content error.
class JsonFieldLoader final : public FieldVisitor {
public:
    JsonFieldLoader(const Json& fields, LoadContext& context) : fields_(fields), context_(context) {}
    void Visit(const char* name, FieldAccess& access) override;
    /// Fails on keys that no declared field took.
    void CheckAllUsed() const;

private:
    const Json& fields_;
    LoadContext& context_;
    std::vector<std::string> used_;
};

/// Writes every declared field into a JSON object.
class JsonFieldDumper final : public FieldVisitor {
public:
    explicit JsonFieldDumper(const DumpContext& context) : context_(context) {}
    void Visit(const char* name, FieldAccess& access) override { out_[name] = access.Write(context_); }
    Json& result() { return out_; }

private:
    const DumpContext& context_;
    Json out_ = Json::object();
};

/// Loads fields of anything with a Fields(FieldVisitor&) member from a JSON object.
template <class T>
void LoadFields(T& target, const Json& json, LoadContext& context) {
    if (!json.is_object()) context.Fail("expected an object of fields");
    JsonFieldLoader loader(json, context);
    target.Fields(loader);
    loader.CheckAllUsed();
}

template <class T>
Json DumpFields(T& target, const DumpContext& context) {
    JsonFieldDumper dumper(context);
    target.Fields(dumper);
    return std::move(dumper.result());
}

// ---- Enum names: ENGINE_ENUM_NAMES(MyEnum, "A", "B") lets content name values 0, 1, ...

template <class E>
struct EnumNames {
    static constexpr bool kNamed = false;
};

#define ENGINE_ENUM_NAMES(E, ...)                                                       \
    template <>                                                                         \
    struct engine::EnumNames<E> {                                                       \
        static constexpr bool kNamed = true;                                            \
        static constexpr std::array kNames = std::to_array<const char*>({__VA_ARGS__}); \
    }

// ---- Codecs

namespace detail {
[[noreturn]] void FailType(LoadContext& context, const char* expected, const Json& got);
/// The value is of the right kind but too large (or small) for the field's type.
[[noreturn]] void FailFit(LoadContext& context, const Json& got, const std::string& holds);
[[noreturn]] void FailRange(LoadContext& context, double value, const FieldRange& range);
/// A finite number no larger in size than `limit`.
double ReadNumber(const Json& json, LoadContext& context, double limit);
float ReadFloat(const Json& json, LoadContext& context);
/// Element `index` of an array, with "[index]" on the path while it is read.
float ReadFloatAt(const Json& array, std::size_t index, LoadContext& context);
template <class V, int N>
V ReadVector(const Json& json, LoadContext& context) {
    if (!json.is_array() || json.size() != N) FailType(context, "an array of numbers", json);
    V v{};
    for (int i = 0; i < N; ++i) v[i] = ReadFloatAt(json, static_cast<std::size_t>(i), context);
    return v;
}
template <class T>
void ReadWholeNumber(const Json& j, T& v, LoadContext& c) {
    bool fits = false;
    if (j.is_number_unsigned()) {
        fits = std::in_range<T>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        fits = std::in_range<T>(j.get<std::int64_t>());
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d != std::floor(d)) FailType(c, "a whole number", j);
        fits = d >= -0x1p63 && d < 0x1p63 && std::in_range<T>(static_cast<std::int64_t>(d));
    } else {
        FailType(c, "a whole number", j);
    }
    if (!fits)
        FailFit(c, j,
                "whole numbers from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                    std::to_string(std::numeric_limits<T>::max()));
    v = j.is_number_float() ? static_cast<T>(j.get<double>()) : j.get<T>();
}
template <class V, int N>
Json WriteVector(const V& v) {
    Json out = Json::array();
    for (int i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, LoadContext& c) {
        if (!j.is_boolean()) detail::FailType(c, "true or false", j);
        v = j.get<bool>();
    }
    static Json Write(bool v, const DumpContext&) { return v; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static void Read(const Json& j, T& v, LoadContext& c) { detail::ReadWholeNumber(j, v, c); }
    static Json Write(T v, const DumpContext&) { return v; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static void Read(const Json& j, T& v, LoadContext& c) {
        v = static_cast<T>(detail::ReadNumber(j, c, static_cast<double>(std::numeric_limits<T>::max())));
    }
    static Json Write(T v, const DumpContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& c) {
        if (!j.is_string()) detail::FailType(c, "a string", j);
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, const DumpContext&) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const Json& j, Vec2& v, LoadContext& c) { v = detail::ReadVector<Vec2, 2>(j, c); }
    static Json Write(const Vec2& v, const DumpContext&) { return detail::WriteVector<Vec2, 2>(v); }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const Json& j, Vec3& v, LoadContext& c) { v = detail::ReadVector<Vec3, 3>(j, c); }
    static Json Write(const Vec3& v, const DumpContext&) { return detail::WriteVector<Vec3, 3>(v); }
};
template <>
struct FieldCodec<Vec4> {
    static void Read(const Json& j, Vec4& v, LoadContext& c) { v = detail::ReadVector<Vec4, 4>(j, c); }
    static Json Write(const Vec4& v, const DumpContext&) { return detail::WriteVector<Vec4, 4>(v); }
};

/// Rotations: three numbers are Euler degrees, four are a quaternion (x, y, z, w).
template <>
struct FieldCodec<Quat> {
    static void Read(const Json& j, Quat& v, LoadContext& c);
    static Json Write(const Quat& v, const DumpContext&);
};

/// Colours: [r, g, b], [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, LoadContext& c);
    static Json Write(const Color& v, const DumpContext&);
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void Read(const Json& j, E& v, LoadContext& c) {
        if (j.is_number()) {
            std::underlying_type_t<E> raw{};
            detail::ReadWholeNumber(j, raw, c);
            if constexpr (EnumNames<E>::kNamed) {
                if (raw < 0 || static_cast<std::size_t>(raw) >= EnumNames<E>::kNames.size())
                    detail::FailFit(c, j, "0 to " + std::to_string(EnumNames<E>::kNames.size() - 1));
            }
            v = static_cast<E>(raw);
            return;
        }
        if constexpr (EnumNames<E>::kNamed) {
            if (j.is_string()) {
                const std::string name = j.get<std::string>();
                for (std::size_t i = 0; i < EnumNames<E>::kNames.size(); ++i)
                    if (name == EnumNames<E>::kNames[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
                c.Fail("unknown value '" + name + "'");
            }
        }
        detail::FailType(c, "an enumeration value", j);
    }
    static Json Write(E v, const DumpContext&) {
        if constexpr (EnumNames<E>::kNamed) {
            auto i = static_cast<std::size_t>(v);
            if (i < EnumNames<E>::kNames.size()) return EnumNames<E>::kNames[i];
        }
        return static_cast<int>(v);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& c) {
        if (!j.is_array()) detail::FailType(c, "an array", j);
        v.clear();
        v.resize(j.size());
        const std::string base = c.path;
        for (std::size_t i = 0; i < j.size(); ++i) {
            c.path = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], v[i], c);
        }
        c.path = base;
    }
    static Json Write(const std::vector<T>& v, const DumpContext& c) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(FieldCodec<T>::Write(e, c));
        return out;
    }
};

// ---- Range checks

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct RangeCheck<T> {
    static void Check(T v, const FieldRange& r, LoadContext& c) {
        if (!r.Contains(static_cast<double>(v))) detail::FailRange(c, static_cast<double>(v), r);
    }
};

namespace detail {
template <class Each>
void CheckEach(std::size_t count, LoadContext& c, Each&& each) {
    const std::string base = c.path;
    for (std::size_t i = 0; i < count; ++i) {
        c.path = base + "[" + std::to_string(i) + "]";
        each(i);
    }
    c.path = base;
}
template <class V, int N>
struct VectorRangeCheck {
    static void Check(const V& v, const FieldRange& r, LoadContext& c) {
        CheckEach(N, c, [&](std::size_t i) { RangeCheck<float>::Check(v[static_cast<int>(i)], r, c); });
    }
};
}  // namespace detail

template <>
struct RangeCheck<Vec2> : detail::VectorRangeCheck<Vec2, 2> {};
template <>
struct RangeCheck<Vec3> : detail::VectorRangeCheck<Vec3, 3> {};
template <>
struct RangeCheck<Vec4> : detail::VectorRangeCheck<Vec4, 4> {};

template <class T>
struct RangeCheck<std::vector<T>> {
    static void Check(const std::vector<T>& v, const FieldRange& r, LoadContext& c) {
        detail::CheckEach(v.size(), c, [&](std::size_t i) { RangeCheck<T>::Check(v[i], r, c); });
    }
};

/// Plain records with their own Fields(FieldVisitor&) nest as JSON objects.
template <class T>
concept FieldRecord = !std::is_base_of_v<Component, T> && requires(T & t, FieldVisitor& v) {
    t.Fields(v);
};

template <FieldRecord T>
struct FieldCodec<T> {
    static void Read(const Json& j, T& v, LoadContext& c) { LoadFields(v, j, c); }
    static Json Write(const T& v, const DumpContext& c) { return DumpFields(const_cast<T&>(v), c); }
};

namespace detail {
Component* FindComponentOnObject(SceneObject& object, const Json& json, LoadContext& context,
                                 bool (*matches)(Component*));
int ComponentIndexOf(const Component* component);
const SceneObject* ObjectOf(const Component* component);
}  // namespace detail

/// References name objects of the same file: {"ref": "id"}; for components optionally "component":
/// a type name or the index among the object's components. null or absent means none.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static void Read(const Json& j, Ref<SceneObject>& v, LoadContext& c) {
        v = j.is_null() ? nullptr : c.ResolveObject(j);
    }
    static Json Write(const Ref<SceneObject>& v, const DumpContext& c) { return c.ObjectRef(v.get()); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        SceneObject* object = c.ResolveObject(j);
        Component* found = detail::FindComponentOnObject(
            *object, j, c, [](Component* comp) { return dynamic_cast<T*>(comp) != nullptr; });
        v = dynamic_cast<T*>(found);
    }
    static Json Write(const Ref<T>& v, const DumpContext& c) {
        T* target = v.get();
        if (!target) return nullptr;
        auto* component = dynamic_cast<const Component*>(target);
        Json out = c.ObjectRef(detail::ObjectOf(component));
        if (out.is_object()) out["component"] = detail::ComponentIndexOf(component);
        return out;
    }
};

}  // namespace engine
