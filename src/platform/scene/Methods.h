// Method bindings by name: what content (button listeners, clip events, effect steps) may call on a
// component, and ContentEvent, a list of such bindings filled by content and raised by code.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Signal.h"

namespace engine {

class SceneObject;

/// The one argument a bound method may take.
using BoundValue = std::variant<std::monostate, float, int, bool, std::string, Ref<SceneObject>>;

enum class ArgKind { None, Float, Int, Bool, String, Object };

const char* ArgKindName(ArgKind kind);

struct BoundMethod {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const BoundValue&)> call;
};

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, SceneObject*>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0, "bound methods take float, int, bool, string or SceneObject*");
}

template <class A>
decltype(auto) ArgFrom(const BoundValue& value) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, SceneObject*>)
        return std::get<Ref<SceneObject>>(value).get();
    else
        return std::get<D>(value);
}
}  // namespace detail

class MethodTable {
public:
    template <class T, class R>
    void operator()(const char* name, R (T::*method)()) {
        methods_.push_back({name, ArgKind::None,
                            [method](Component& c, const BoundValue&) { (static_cast<T&>(c).*method)(); }});
    }
    template <class T, class R, class A>
    void operator()(const char* name, R (T::*method)(A)) {
        methods_.push_back({name, detail::ArgKindOf<A>(), [method](Component& c, const BoundValue& v) {
                                (static_cast<T&>(c).*method)(detail::ArgFrom<A>(v));
                            }});
    }
    const BoundMethod* Find(std::string_view name) const {
        for (const BoundMethod& m : methods_)
            if (m.name == name) return &m;
        return nullptr;
    }
    const std::vector<BoundMethod>& all() const { return methods_; }

private:
    std::vector<BoundMethod> methods_;
};

/// A content binding resolved to a live component and method.
struct MethodBinding {
    Ref<Component> target;
    const BoundMethod* method = nullptr;
    BoundValue arg;
    bool dynamic = false;  // takes the raised argument instead of a fixed one

    /// Calls the method when the target still lives.
    void Call(const BoundValue& raised = {}) const;
};

/// Reads {"target": {"ref": id}, "method": name, "arg": value, "component": type} against the file's
/// objects; an unknown method or an argument of the wrong kind is a content error. raisedKind is the
/// kind of the argument the caller passes when raising (None when it passes none).
MethodBinding ReadMethodBinding(const Json& json, LoadContext& context, ArgKind raisedKind);
Json WriteMethodBinding(const MethodBinding& binding, const DumpContext& context);
/// Finds a no-argument bound method on a live component (for delayed calls by name).
const BoundMethod* FindBoundMethod(Component& component, std::string_view name);

template <class... Args>
class ContentEvent {
public:
    static_assert(sizeof...(Args) <= 1, "content events carry at most one argument");

    std::vector<MethodBinding> bindings;  // from content
    Signal<Args...> listeners;            // from code

    /// Runs the content bindings, then the code listeners.
    void Invoke(Args... args) const {
        BoundValue raised = ToValue(args...);
        for (const MethodBinding& b : std::vector<MethodBinding>(bindings)) b.Call(raised);
        listeners.Emit(args...);
    }
    template <class F>
    ConnectionId AddListener(const Object* owner, F&& callable) {
        return listeners.Connect(owner, std::forward<F>(callable));
    }
    /// Drops the listeners added from code; content bindings stay.
    void RemoveAllListeners() { listeners.Clear(); }
    bool HasAny() const { return !bindings.empty() || listeners.HasHandlers(); }

    static constexpr ArgKind RaisedKind() {
        if constexpr (sizeof...(Args) == 0)
            return ArgKind::None;
        else
            return detail::ArgKindOf<Args...>();
    }

private:
    static BoundValue ToValue() { return {}; }
    template <class A>
    static BoundValue ToValue(const A& a) {
        if constexpr (std::is_same_v<std::remove_cvref_t<A>, SceneObject*>)
            return Ref<SceneObject>(a);
        else
            return BoundValue(std::remove_cvref_t<A>(a));
    }
};

template <class... Args>
struct FieldCodec<ContentEvent<Args...>> {
    static void Read(const Json& j, ContentEvent<Args...>& v, LoadContext& c) {
        if (!j.is_array()) detail::FailType(c, "an array of method bindings", j);
        v.bindings.clear();
        const std::string base = c.path;
        for (std::size_t i = 0; i < j.size(); ++i) {
            c.path = base + "[" + std::to_string(i) + "]";
            v.bindings.push_back(ReadMethodBinding(j[i], c, ContentEvent<Args...>::RaisedKind()));
        }
        c.path = base;
    }
    static Json Write(const ContentEvent<Args...>& v, const DumpContext& c) {
        Json out = Json::array();
        for (const MethodBinding& b : v.bindings) out.push_back(WriteMethodBinding(b, c));
        return out;
    }
};

}  // namespace engine
