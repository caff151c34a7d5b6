// Engine: object lifecycle (creation, enabling, destruction), scenes and the kept-across-loads set.
#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/ObjectBuilder.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.clock ? config_.clock : std::make_shared<ManualClock>()),
      routines_(time_) {
    // Engines nest: the one that was current is remembered and becomes current again when this one
    // is destroyed.
    previous_ = current_;
    current_ = this;
    // Types are registered before Content is made, since Content holds the registry and resolves
    // asset type names through it.
    if (config_.registerTypes) config_.registerTypes(registry_);
    active_ = std::make_unique<Scene>("");
    kept_ = std::make_unique<Scene>("KeptAcrossLoads");
    try {
        content_ = std::make_unique<Content>(config_.contentRoot, registry_, *this);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so current_ has to
        // be put back here or it would point at a dead engine.
        current_ = previous_;
        throw;
    }
    lastRealtime_ = clock_->Now();
}

Engine::~Engine() {
    // Quit returns at once if it has already run, so an explicit call before destruction does no
    // harm. Components are destroyed here, while the systems still exist.
    Quit();
    routines_.Clear();
    // Systems go last and newest first: components may still talk to them while being destroyed.
    for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it)
        for (auto& [type, system] : systems_)
            if (system.get() == *it) {
                // The slot is emptied in place instead of erased, which leaves the container being
                // walked unchanged; systems_.clear() then drops the empty entries.
                system.reset();
                break;
            }
    systems_.clear();
    // An engine created later and still alive stays current. With A made first and then B,
    // destroying B makes A current again.
    if (current_ == this) current_ = previous_;
}

Engine& Engine::Current() {
    if (!current_) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *current_;
}

void Engine::OnPhase(FramePhase phase, std::function<void()> work) {
    phases_[static_cast<std::size_t>(phase)].push_back(std::move(work));
}

void Engine::OnSceneActivated(std::function<void(Scene&)> work) {
    sceneActivated_.push_back(std::move(work));
}

void Engine::RunPhase(FramePhase phase) {
    auto& list = phases_[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i]();
}

// ---- lifecycle

void Engine::OnAttached(Component& c, bool runHooks) {
    // With runHooks false nothing happens here: created_ stays false and ActivateTree runs Create
    // later.
    if (!runHooks) return;
    SceneObject& o = c.object();
    // A component added to an inactive object also waits for ActivateTree.
    if (!o.activeInHierarchy_) return;
    c.created_ = true;
    c.Create();
    // Create may have destroyed the component, switched the object off or already enabled the
    // component, so every condition is read again after the hook.
    if (!c.destroyed_ && o.activeInHierarchy_ && c.enabledSelf_ && !c.enabledState_) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
    c.enabledState_ = true;
    // List entries are made only on the first enabling and survive later disabling, so switching a
    // component off and on neither duplicates it nor changes its place. A hooks value of 5 (1 + 4)
    // puts it on the update and fixed-update lists.
    if (c.enableOrder_ == 0) {
        c.enableOrder_ = ++enableCounter_;
        const std::uint8_t hooks = c.type_->hooks;
        if (hooks & kHookUpdate) updateList_.push_back(&c);
        if (hooks & kHookLateUpdate) lateUpdateList_.push_back(&c);
        if (hooks & kHookFixedUpdate) fixedUpdateList_.push_back(&c);
    }
    // startQueued_ keeps a component that is enabled, disabled and enabled again before its Start
    // from being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    // Must precede OnEnable: if that hook disables the component, DisableComponent clears
    // runnable_, and setting it afterwards would undo that. A component that has not started yet
    // stays out of the per-frame loops.
    c.runnable_ = c.started_;
    c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
    // Pairs each OnDisable with an earlier OnEnable. The flags are cleared before the hook, so a
    // nested call from inside OnDisable ends here.
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    c.runnable_ = false;
    c.OnDisable();
}

void Engine::ActivateTree(SceneObject& o) {
    // Also ends the recursion for subtrees that a hook has already activated.
    if (o.destroyed_ || o.activeInHierarchy_) return;
    o.activeInHierarchy_ = true;
    // Indexed instead of iterated because hooks may add components, which can reallocate the
    // vector; the component itself stays put, as the vector holds only pointers.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        // Create runs once in a component's life, on the first activation of its object, even when
        // the component's own flag is off. Only enabling depends on enabledSelf_.
        if (!c.created_) {
            c.created_ = true;
            c.Create();
        }
        if (!o.activeInHierarchy_) return;  // a hook switched the object off again
        if (c.enabledSelf_ && !c.enabledState_ && !c.destroyed_) EnableComponent(c);
        if (!o.activeInHierarchy_) return;
    }
    // Children come after all components of their parent, so a parent's Create and OnEnable have
    // run before those of its children.
    const auto& children = o.transform_.children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->object();
        if (child.activeSelf_) ActivateTree(child);
        if (!o.activeInHierarchy_) return;
    }
}

void Engine::DeactivateTree(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    // Cleared before the hooks run, so that an ActivateTree loop further up the call stack sees
    // the change and stops.
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        DisableComponent(c);
        // DisableComponent leaves routines alone; it is the object going inactive that stops them,
        // including those of components that were already disabled.
        if (c.routineCount_ > 0) routines_.StopAll(c);
    }
    const auto& children = o.transform_.children_;
    for (std::size_t i = 0; i < children.size(); ++i) DeactivateTree(children[i]->object());
}

void Engine::OnReparented(SceneObject& o, bool wasActive) {
    // An object without a scene has not been committed yet; Spawn or ActivateScene activates it
    // later.
    if (o.destroyed_ || !o.scene_) return;
    // A child always lives in its parent's scene. An object that becomes a root stays where it is,
    // so one detached from a kept parent remains kept.
    if (Transform* parent = o.transform_.parent_) {
        Scene* target = parent->object().scene_;
        if (target && target != o.scene_) MoveToScene(o, *target);
    }
    const Transform* parent = o.transform_.parent_;
    // An object is active only if its own flag is set and its parent, if it has one, is active.
    // Hooks run only when this differs from the state before the move.
    const bool nowActive = o.activeSelf_ && (!parent || parent->object().activeInHierarchy_);
    if (wasActive && !nowActive) DeactivateTree(o);
    if (!wasActive && nowActive) ActivateTree(o);
}

// ---- objects

Scene& Engine::SceneFor(SceneObject* parent) {
    // A child spawned under a kept object therefore joins the kept scene and survives scene
    // changes with it.
    return parent && parent->scene_ ? *parent->scene_ : *active_;
}

SceneObject* Engine::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    raw->scene_ = active_.get();
    // Active from the start, without ActivateTree, because there are no components yet; those
    // attached later with hooks get Create and OnEnable at once through OnAttached.
    raw->activeInHierarchy_ = true;
    active_->objects_.push_back(std::move(object));
    return raw;
}

void Engine::CommitObjects(std::vector<std::unique_ptr<SceneObject>> objects, Scene& scene) {
    for (auto& object : objects) {
        object->scene_ = &scene;
        // Only ownership moves: the objects stay at the same address, so raw pointers taken during
        // the build remain valid.
        scene.objects_.push_back(std::move(object));
    }
}

SceneObject* Engine::Spawn(const Json& json, const std::string& file, std::optional<Vec3> position,
                           std::optional<Quat> rotation, SceneObject* parent) {
    // A parent already marked destroyed would take the new object down with it, so the object is
    // made a root instead.
    if (parent && parent->destroyed_) parent = nullptr;
    ObjectBuilder builder(*this, content_.get(), BuildSource::Copy);
    SceneObject* root = nullptr;
    try {
        root = builder.CreateTree(json, file, "");
        builder.LoadFields();
    } catch (const ContentError& e) {
        // Bad content costs this one spawn, not the game: the builder still owns the half-built
        // objects, and callers must expect null.
        Log::Error(e.what());
        return nullptr;
    }
    CommitObjects(builder.Release(), SceneFor(parent));
    Transform& t = root->transform_;
    if (parent) {
        // Linked by hand before any hook runs, so the local pose is left as loaded and the
        // world-space setters below already take the parent into account.
        t.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&t);
    }
    // The pose is world space; without one the template's own pose stays (local to the parent).
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
    // Activation comes last, so Create and OnEnable see the final parent, scene and pose.
    if (root->activeSelf_ && (!parent || parent->activeInHierarchy_)) ActivateTree(*root);
    return root;
}

SceneObject* Engine::Instantiate(const TemplateRef& source, std::optional<Vec3> position,
                                 std::optional<Quat> rotation, SceneObject* parent) {
    if (!source) {
        Log::Error("Instantiate: the template reference is empty");
        return nullptr;
    }
    return Spawn(source.get()->root, source.get()->file, position, rotation, parent);
}

SceneObject* Engine::Instantiate(const SceneObject& source, std::optional<Vec3> position,
                                 std::optional<Quat> rotation, SceneObject* parent) {
    if (source.destroyed_) return nullptr;
    // The copy becomes a root, so the source's world pose replaces its local one. A source at
    // local x = 1 under an unrotated, unscaled parent at x = 10 is copied to x = 11; with a parent
    // given, it keeps local x = 1.
    if (!parent && !position) position = source.transform().position();
    if (!parent && !rotation) rotation = source.transform().rotation();
    return Spawn(DumpObjectTree(source), "copy of '" + source.name() + "'", position, rotation, parent);
}

void Engine::MarkDestroyed(SceneObject& o) {
    if (o.destroyed_) return;
    // Marks the whole subtree at once but frees nothing and runs no hooks. enabledState_ is left
    // alone, because the later teardown needs it to decide whether OnDisable is due.
    o.destroyed_ = true;
    o.ReleaseHandle();
    for (auto& c : o.components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        c->runnable_ = false;
        c->ReleaseHandle();
        if (c->routineCount_ > 0) routines_.StopAll(*c);
    }
    for (Transform* child : o.transform_.children_) MarkDestroyed(child->object());
    listsDirty_ = true;
}

void Engine::Destroy(SceneObject* o) {
    if (!o || o->destroyed_) return;
    MarkDestroyed(*o);
    // Only the root of the destroyed subtree is queued; teardown reaches the descendants through
    // their transforms.
    pendingDestroyObjects_.push_back(o);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    c->runnable_ = false;
    c->ReleaseHandle();
    if (c->routineCount_ > 0) routines_.StopAll(*c);
    listsDirty_ = true;
    pendingDestroyComponents_.push_back(c);
}

void Engine::DestroyNow(std::vector<SceneObject*> roots) {
    // Hooks first (OnDisable, then OnDestroy, each depth-first), memory after.
    auto teardown = [this](SceneObject& root) {
        std::vector<SceneObject*> order;
        std::vector<SceneObject*> stack{&root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            order.push_back(o);
            const auto& children = o->transform_.children_;
            // Children are pushed in reverse so that they are popped in order. For A with children
            // B and C, and D under B, the order is A, B, D, C.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->object());
        }
        for (SceneObject* o : order) {
            o->activeInHierarchy_ = false;
            for (std::size_t i = 0; i < o->components_.size(); ++i) DisableComponent(*o->components_[i]);
        }
        for (SceneObject* o : order)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                // A component may come up twice, for example when a child and then its parent were
                // destroyed in the same frame. This flag, and enabledState_ for OnDisable, keep
                // the hooks from running again. Components that never got Create get no OnDestroy
                // either.
                if (c.created_ && !c.destroyHookRan_) {
                    c.destroyHookRan_ = true;
                    c.OnDestroy();
                }
            }
    };
    for (SceneObject* root : roots) teardown(*root);
    for (SceneObject* root : roots) {
        // Done after all teardowns, so hooks still see the full hierarchy, and before the memory
        // goes, so that a surviving parent keeps no pointer to a freed child.
        root->transform_.DetachFromParent();
    }
}

void Engine::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    // The lists hold raw pointers, so this has to run before the marked components are freed.
    std::erase_if(startQueue_, dead);
    std::erase_if(updateList_, dead);
    std::erase_if(lateUpdateList_, dead);
    std::erase_if(fixedUpdateList_, dead);
}

void Engine::DestroyPending() {
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // Moved into a local first: a hook that calls Destroy appends to the member list, not to
        // the one being walked.
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (Component* c : components) {
            DisableComponent(*c);
            if (c->created_ && !c->destroyHookRan_) {
                c->destroyHookRan_ = true;
                c->OnDestroy();
            }
        }
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        DestroyNow(objects);

        CompactLists();
        for (Component* c : components) {
            if (c->object_->destroyed_) continue;  // freed with its object below
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (Scene* scene : {active_.get(), kept_.get()})
            std::erase_if(scene->objects_,
                          [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
    }
}

void Engine::MoveToScene(SceneObject& root, Scene& target) {
    Scene* from = root.scene_;
    if (!from || from == &target) return;
    std::vector<std::unique_ptr<SceneObject>> moved;
    auto inTree = [&root](const SceneObject& o) { return o.transform().IsChildOf(root.transform()); };
    // Objects are owned by the scene in a flat list, not by their parents, so each member of the
    // tree has to be moved one by one. Their relative order is kept.
    for (auto& o : from->objects_)
        if (o && inTree(*o)) moved.push_back(std::move(o));
    // Moving out leaves null entries, which other code that walks this list dereferences without a
    // test.
    std::erase(from->objects_, nullptr);
    for (auto& o : moved) {
        o->scene_ = &target;
        target.objects_.push_back(std::move(o));
    }
}

void Engine::KeepAcrossLoads(SceneObject* object) {
    if (!object || object->destroyed_) return;
    // The whole tree up to its root is kept: if only the child moved, unloading the old scene
    // would still destroy it along with its root.
    MoveToScene(object->transform_.root()->object(), *kept_);
}

// ---- scenes

void Engine::LoadScene(const std::string& name) {
    // Nothing is loaded during this call; ProcessSceneChange does the reading and the swap. The
    // result is null when another load is already pending, and the request is then dropped.
    auto op = LoadSceneAsync(name);
    if (op) op->allowActivation = true;
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (pendingLoad_) {
        Log::Warning("scene load of '" + name + "' ignored: '" + pendingLoad_->name_ + "' is still loading");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = name;
    op->requestFrame = time_.frameCount;
    pendingLoad_ = op;
    return op;
}

void Engine::UnloadScene(Scene& scene) {
    std::vector<SceneObject*> roots;
    for (auto& o : scene.objects_)
        if (!o->destroyed_ && !o->transform_.parent_) roots.push_back(o.get());
    // All roots are marked before any hook runs, so every hook sees the entire scene as destroyed,
    // and a Destroy call on one of its objects does nothing.
    for (SceneObject* root : roots) MarkDestroyed(*root);
    for (SceneObject* root : roots) pendingDestroyObjects_.push_back(root);
    DestroyPending();
}

namespace {

// A scene's own fog that ends before it starts would paint everything past its start solid.
void CheckSceneFog(const SceneFile& file) {
    const Json* settings = file.json.contains("settings") ? &file.json["settings"] : nullptr;
    if (!settings || !settings->is_object() || !settings->contains("render")) return;
    const Json& render = (*settings)["render"];
    if (!render.is_object() || !render.contains("fog") || !render["fog"].is_object()) return;
    const Json& fog = render["fog"];
    // Fog without an "enabled" key counts as enabled. The check needs both distances, so a scene
    // that sets only one of them passes.
    if (!fog.value("enabled", true) || !fog.contains("start") || !fog.contains("end")) return;
    if (!fog["start"].is_number() || !fog["end"].is_number()) return;
    // Equal distances are allowed: start 50 with end 50 passes, start 80 with end 50 throws.
    if (fog["start"].get<double>() > fog["end"].get<double>())
        throw ContentError(file.file, "settings.render.fog.start",
                           "the fog starts beyond its end (" + fog["end"].dump() + ")");
}

}  // namespace

void Engine::ActivateScene(const SceneFile& file) {
    auto scene = std::make_unique<Scene>(file.name);
    if (file.json.contains("settings")) scene->settings_ = file.json["settings"];
    ObjectBuilder builder(*this, content_.get());
    std::vector<SceneObject*> roots;
    const Json& objects = file.json.at("objects");
    for (std::size_t i = 0; i < objects.size(); ++i)
        roots.push_back(builder.CreateTree(objects[i], file.file, "objects[" + std::to_string(i) + "]"));
    // Fields are loaded only once every tree of the scene exists.
    builder.LoadFields();
    CheckSceneFog(file);
    for (const std::string& type : registry_.RequiredInScene(file.name))
        if (!builder.HasComponent(type))
            throw ContentError(
                file.file, "objects",
                "no object carries a " + type + ", which '" + file.name + "' cannot run without");
    // Everything that can reject the file comes before this line. Until here the builder owns the
    // new objects, so a throw discards them and active_ still names the old scene, which the
    // callers have already emptied.
    active_ = std::move(scene);
    CommitObjects(builder.Release(), *active_);
    // These callbacks run when all objects are in place but before any of them has been activated,
    // so they can prepare what Create relies on.
    for (std::size_t i = 0; i < sceneActivated_.size(); ++i) sceneActivated_[i](*active_);
    // Roots switched off in content are skipped and get their Create only when they are first
    // activated.
    for (SceneObject* root : roots)
        if (root->activeSelf_) ActivateTree(*root);
}

void Engine::LoadSceneNow(const std::string& name) {
    // Read before anything is torn down, so a missing or malformed file throws while the current
    // scene is still intact.
    std::shared_ptr<const SceneFile> file = content_->LoadSceneFile(name);
    // A load still held by the outgoing scene belongs to it: left pending, it would refuse every
    // later scene change.
    pendingLoad_.reset();
    pendingFile_.reset();
    UnloadScene(*active_);
    ActivateScene(*file);
}

void Engine::ProcessSceneChange() {
    if (!pendingLoad_) return;
    std::shared_ptr<SceneLoadOperation> op = pendingLoad_;
    try {
        // The file is read once, however many calls the load then waits for permission to
        // activate; until then progress stands at 0.9 and the old scene keeps running.
        if (!op->parsed_) {
            pendingFile_ = content_->LoadSceneFile(op->name_);
            op->parsed_ = true;
            op->progress_ = 0.9f;
        }
        if (!op->allowActivation) return;
        // Cleared before the swap, so that a hook of the old or new scene can request the next
        // load without being refused; op keeps the operation alive meanwhile.
        pendingLoad_.reset();
        std::shared_ptr<const SceneFile> file = std::move(pendingFile_);
        UnloadScene(*active_);
        ActivateScene(*file);
        op->progress_ = 1.0f;
        op->done_ = true;
    } catch (const ContentError& e) {
        pendingLoad_.reset();
        pendingFile_.reset();
        Log::Error(e.what());
        // A failure while reading leaves the old scene running, one during activation leaves an
        // empty scene. Both are recorded as fatal, and the operation never becomes done.
        fatalError_ = e.what();
    }
}

// ---- application

void Engine::SetApplicationPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    if (!paused) resumeCapPending_ = true;
    ForEachCandidate([paused](Component* c) {
        // A component whose Create has not run yet is not told about the pause.
        if (c->created_) c->OnApplicationPause(paused);
        return false;
    });
}

void Engine::Quit() {
    if (quitDone_) return;
    // Set before any hook runs, so that a Quit call from inside one returns immediately.
    quitDone_ = true;
    quitRequested_ = true;
    ForEachCandidate([](Component* c) {
        if (c->created_) c->OnApplicationQuit();
        return false;
    });
    // Objects already queued go first, then the active scene, and the kept objects last, so scene
    // components can still reach kept ones in their OnDestroy.
    DestroyPending();
    UnloadScene(*active_);
    UnloadScene(*kept_);
    pendingLoad_.reset();
}

// ---- Scene statics

std::vector<SceneObject*> Scene::objects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->IsDestroyed()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->IsDestroyed() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::CreateObject(std::string name) {
    // The static functions act on the current engine; with none running, Current logs an error and
    // aborts.
    return Engine::Current().CreateObject(std::move(name));
}
void Scene::LoadScene(const std::string& name) {
    Engine::Current().LoadScene(name);
}
std::shared_ptr<SceneLoadOperation> Scene::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
const std::string& Scene::ActiveSceneName() {
    return Engine::Current().activeScene().name();
}

}  // namespace engine
