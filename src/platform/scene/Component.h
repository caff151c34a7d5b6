// Component: the base of all behaviour, with the engine's hooks and the per-frame opt-in flags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Handle.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class FieldVisitor;
class ContentCheck;
class MethodTable;
struct ComponentType;
class Routine;
struct RoutineHandle;

/// Which per-frame hooks a component type overrides; only those put it on a per-frame list.
enum HookMask : std::uint8_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Hooks (public so that the engine can tell at compile time which ones a type overrides).
    virtual void Create() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnPreCull() {}
    virtual void OnPostRender() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    /// Serialized fields: one declaration serves loading, cloning and dumping.
    virtual void Fields(FieldVisitor&) {}
    /// Methods that content may call by name.
    virtual void Methods(MethodTable&) {}
    /// Checks loaded content that single fields cannot (array lengths, required references).
    virtual void Validate(const ContentCheck&) const {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    bool enabled() const { return enabledSelf_; }
    /// Switches the component's own flag; runs OnEnable/OnDisable when its object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }
    const ComponentType& type() const { return *type_; }
    const std::string& TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Routines and delayed calls owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    /// Calls a bound no-argument method by name after game seconds.
    void Invoke(std::string_view method, double seconds);
    /// Same on real time.
    void InvokeRealtime(std::string_view method, double seconds);
    void CancelInvoke();

private:
    friend class Engine;
    friend class ObjectBuilder;
    friend class SceneObject;
    friend class RoutineScheduler;

    bool Runnable() const { return runnable_; }

    bool runnable_ = false;  // enabled, started and alive: what the per-frame loops test (next to the vtable)
    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::uint64_t enableOrder_ = 0;  // 0 until first enabled
    std::uint32_t routineCount_ = 0;
    bool enabledSelf_ = true;
    bool enabledState_ = false;  // between OnEnable and OnDisable
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool destroyHookRan_ = false;
};

/// Detects at compile time which per-frame hooks T overrides.
template <class T>
constexpr std::uint8_t HookMaskOf() {
    std::uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    return mask;
}

}  // namespace engine
