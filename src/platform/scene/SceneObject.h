// SceneObject: a named, tagged, layered node of the hierarchy carrying a transform and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"

namespace engine {

class Engine;
class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    /// Tags must be declared in the project settings; an unknown tag is refused with a warning.
    void SetTag(const std::string& tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs Create/OnEnable (true) or OnDisable and routine stops (false) inside the call.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Engine& engine() const { return engine_; }

    /// First component in add order that is a T (interfaces match), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first search of this object and its children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->object().GetComponent<T>()) return c;
        return nullptr;
    }

    /// Adds a component; on an active object its Create and OnEnable run inside the call.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component), ComponentTypeOf<T>(), true);
        return raw;
    }
    /// Adds a component made elsewhere (the content loader); hooks run only when runHooks is set.
    Component* Attach(std::unique_ptr<Component> component, const ComponentType& type, bool runHooks);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class Engine;
    friend class Transform;
    friend class ObjectBuilder;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->object().CollectInChildren(out, includeInactive);
    }

    Engine& engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType type = [] {
        ComponentType t;
        t.name = ReadableTypeName(typeid(T));
        t.type = typeid(T);
        t.hooks = HookMaskOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.make = [] { return std::unique_ptr<Component>(new T()); };
        return t;
    }();
    static const bool remembered = (RememberComponentType(type), true);
    (void)remembered;
    return type;
}

}  // namespace engine
