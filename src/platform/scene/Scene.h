// Scene: one loaded scene's objects in creation order, plus the static lookups game code uses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ContentError.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class SceneLoadOperation;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const Json& settings() const { return settings_; }
    /// Live objects in creation order (every object, not only roots).
    std::vector<SceneObject*> objects() const;
    std::vector<SceneObject*> rootObjects() const;

    // Static helpers over the running engine.
    /// First component of type T on an active object; the loaded scene first, then the kept set.
    template <class T>
    static T* Find();
    template <class T>
    static std::vector<T*> FindAll();
    static SceneObject* CreateObject(std::string name);
    /// Takes effect at the end of the frame; a second request while one is pending is ignored.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();

private:
    friend class Engine;
    std::string name_;
    Json settings_ = Json::object();
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

/// Progress of an asynchronous load: 0.9 from the frame after the request while activation is held,
/// then 1 once the scene is active.
class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool parsed_ = false;
    std::int64_t requestFrame = 0;
};

}  // namespace engine
