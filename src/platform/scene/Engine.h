// Engine: the running world (scenes, objects, component lifecycle, systems) and its frame loop.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Content.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace engine {

/// Engine work slotted into the frame, in the order the loop runs it.
enum class FramePhase {
    Input,        // input sampled
    Sdk,          // outside-service notifications drained
    PhysicsStep,  // once per fixed step, after FixedUpdate (step, then buffered callbacks)
    Tweens,
    Animation,
    Navigation,
    Effects,  // effect sequences and particles
    CameraBlend,
    Render,
    Count
};

/// A module's per-engine state (physics world, tween runner, ...), created on first use.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
};

struct EngineConfig {
    std::filesystem::path contentRoot = GAME_CONTENT_DIR;
    std::shared_ptr<Clock> clock;  // a ManualClock when null
    bool headless = true;
    std::function<void(Registry&)> registerTypes;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;

    /// The running engine (a documented singleton: the last one made that still lives).
    static Engine& Current();
    static Engine* TryCurrent() { return current_; }

    Registry& registry() { return registry_; }
    Content& content() { return *content_; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Clock& clock() { return *clock_; }
    bool headless() const { return config_.headless; }
    /// Counts every transform write in this engine; systems compare it to skip re-reading poses.
    std::uint64_t transformWrites() const { return transformWrites_; }
    void NoteTransformWrite() { ++transformWrites_; }

    /// Runs one frame with every phase in order.
    void Frame();
    /// Quit hooks, then every scene and the kept set destroyed with their hooks.
    void Quit();
    bool quitting() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    /// Application pause: no game hooks run and game time stands still until resumed.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }
    /// Set when content failed to load during a scene change; the executable exits non-zero.
    const std::optional<std::string>& fatalError() const { return fatalError_; }

    // Scenes
    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    /// Replaces the loaded scene at once (start-up, harness) and drops a pending asynchronous load;
    /// throws ContentError.
    void LoadSceneNow(const std::string& name);
    bool sceneChangePending() const { return pendingLoad_ != nullptr; }

    // Objects
    SceneObject* CreateObject(std::string name);
    /// Copies a template; the root takes the given world pose before any hook of the copy runs.
    SceneObject* Instantiate(const TemplateRef& source, std::optional<Vec3> position = {},
                             std::optional<Quat> rotation = {}, SceneObject* parent = nullptr);
    /// Copies a live object tree; references inside it point to the copy, others stay.
    SceneObject* Instantiate(const SceneObject& source, std::optional<Vec3> position = {},
                             std::optional<Quat> rotation = {}, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void KeepAcrossLoads(SceneObject* object);

    template <class T>
    T* Find();
    template <class T>
    std::vector<T*> FindAll();
    /// First component of type T, in FindAll's order, for which `match(T&)` holds; builds no list.
    template <class T, class Match>
    T* FindFirst(Match&& match);

    // Systems
    template <class S>
    S& System() {
        auto it = systems_.find(typeid(S));
        if (it != systems_.end()) return static_cast<S&>(*it->second);
        auto system = std::make_unique<S>(*this);
        S& ref = *system;
        systems_.emplace(typeid(S), std::move(system));
        systemOrder_.push_back(&ref);
        return ref;
    }
    template <class S>
    S* FindSystem() {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    /// Adds work to a frame phase for as long as the engine lives.
    void OnPhase(FramePhase phase, std::function<void()> work);
    /// Runs when a scene becomes active: its objects exist, none of their hooks has run yet.
    void OnSceneActivated(std::function<void(Scene&)> work);

    // Lifecycle (used by SceneObject and Component)
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void OnAttached(Component& component, bool runHooks);
    void OnReparented(SceneObject& object, bool wasActive);

private:
    template <class F>
    void ForEachCandidate(F&& visit);
    void RunStartPass();
    void RunFixedSteps();
    template <class Fn>
    void RunList(std::vector<Component*>& list, Fn hook);
    void RunPhase(FramePhase phase);
    void DestroyPending();
    void ProcessSceneChange();
    void ActivateScene(const SceneFile& file);
    void UnloadScene(Scene& scene);
    void DestroyNow(std::vector<SceneObject*> roots);
    void MarkDestroyed(SceneObject& object);
    void CommitObjects(std::vector<std::unique_ptr<SceneObject>> objects, Scene& scene);
    SceneObject* Spawn(const Json& json, const std::string& file, std::optional<Vec3> position,
                       std::optional<Quat> rotation, SceneObject* parent);
    Scene& SceneFor(SceneObject* parent);
    void MoveToScene(SceneObject& root, Scene& scene);
    void CompactLists();

    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr;

    EngineConfig config_;
    std::shared_ptr<Clock> clock_;
    Registry registry_;
    std::unique_ptr<Content> content_;
    TimeState time_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;

    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    std::vector<Component*> fixedUpdateList_;
    std::uint64_t enableCounter_ = 0;
    std::vector<SceneObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    bool listsDirty_ = false;

    std::shared_ptr<SceneLoadOperation> pendingLoad_;
    std::shared_ptr<const SceneFile> pendingFile_;
    std::optional<std::string> fatalError_;
    double lastRealtime_ = 0;
    bool firstFrame_ = true;
    bool appPaused_ = false;
    bool resumeCapPending_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    std::uint64_t transformWrites_ = 0;

    std::map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemOrder_;
    std::array<std::vector<std::function<void()>>, static_cast<std::size_t>(FramePhase::Count)> phases_;
    std::vector<std::function<void(Scene&)>> sceneActivated_;
};

// ---- templates

template <class F>
void Engine::ForEachCandidate(F&& visit) {
    for (Scene* scene : {active_.get(), kept_.get()})
        for (const auto& object : scene->objects_)
            if (!object->destroyed_ && object->activeInHierarchy_)
                for (const auto& c : object->components_)
                    if (!c->destroyed_ && visit(c.get())) return;
}

template <class T>
T* Engine::Find() {
    T* found = nullptr;
    ForEachCandidate([&](Component* c) {
        found = dynamic_cast<T*>(c);
        return found != nullptr;
    });
    return found;
}

template <class T, class Match>
T* Engine::FindFirst(Match&& match) {
    T* found = nullptr;
    ForEachCandidate([&](Component* c) {
        T* t = dynamic_cast<T*>(c);
        if (t && match(*t)) found = t;
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Engine::FindAll() {
    std::vector<T*> out;
    ForEachCandidate([&](Component* c) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* Scene::Find() {
    return Engine::Current().Find<T>();
}
template <class T>
std::vector<T*> Scene::FindAll() {
    return Engine::Current().FindAll<T>();
}

// ---- free helpers for game code

inline SceneObject* Instantiate(const TemplateRef& source, std::optional<Vec3> position = {},
                                std::optional<Quat> rotation = {}, SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(source, position, rotation, parent);
}
inline SceneObject* Instantiate(const SceneObject& source, std::optional<Vec3> position = {},
                                std::optional<Quat> rotation = {}, SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(source, position, rotation, parent);
}
inline void Destroy(SceneObject* object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}
inline void KeepAcrossLoads(SceneObject* object) {
    Engine::Current().KeepAcrossLoads(object);
}

}  // namespace engine
