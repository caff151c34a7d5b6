// The three singleton bases: scene controllers found on demand, process-wide service managers that
// make themselves, and plain objects made on first use.
#pragma once

#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace game {

/// Base of the scene controllers: the first instance created registers itself; `instance()` otherwise
/// finds the scene's active object of that type whenever none is held or the held one was destroyed.
template <class T>
class Singleton : public engine::Component {
public:
    /// The registered T, looked up (never created) when none is held; null when the scene has none.
    static T* instance() {
        if (!m_Instance) {
            if (engine::Engine* engine = engine::Engine::TryCurrent()) {
                if (T* found = engine->Find<T>()) {
                    m_Instance = found;
                    found->Init();
                }
            }
        }
        return m_Instance.get();
    }
    /// Whether an instance is held and alive; does not search.
    static bool Exists() { return static_cast<bool>(m_Instance); }

    virtual void Init() {}

    // Subclasses with a creation or quit step of their own do not call these; they are then
    // registered by the first lookup only.
    void Create() override {
        if (!m_Instance) {
            m_Instance = static_cast<T*>(this);
            Init();
        }
    }
    void OnApplicationQuit() override { m_Instance = nullptr; }

private:
    inline static engine::Ref<T> m_Instance;
};

/// Base of the service managers that outlive scene loads; `Instance()` finds or makes the object.
template <class T>
class ServiceSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!instance) {
            engine::Engine& engine = engine::Engine::Current();
            if (T* found = engine.Find<T>()) {
                instance = found;
            } else {
                const std::string& name = engine::ComponentTypeOf<T>().name;
                engine::SceneObject* object = engine.CreateObject(name);
                object->AddComponent<T>();  // its creation hook registers it
                if (!instance) instance = object->GetComponent<T>();
                engine::Log::Warning("Create new instance of " + name);
            }
        }
        T* current = instance.get();
        if (current->keepAcrossSceneLoads) engine::KeepAcrossLoads(&current->object());
        return current;
    }
    static bool IsInstanceExisting() { return instanceExisting; }

    bool keepAcrossSceneLoads = true;

    void Create() override {
        instanceExisting = true;
        if (instance && instance.get() != this) {
            engine::Destroy(&object());
            return;
        }
        if (instance.get() == this) return;
        instance = static_cast<T*>(this);
        if (keepAcrossSceneLoads) engine::KeepAcrossLoads(&object());
    }
    void OnDestroy() override { instanceExisting = false; }

private:
    inline static engine::Ref<T> instance;
    inline static bool instanceExisting = false;
};

/// A plain object made with its parameterless constructor on first use and kept for the process.
template <class T>
class SingletonPure {
public:
    static T& Instance() {
        if (!instance) instance = new T();  // never released: it lives as long as the process
        return *instance;
    }

private:
    inline static T* instance = nullptr;
};

}  // namespace game
