// SceneObject: activation, tag and layer checks, and attaching components.
#include "platform/scene/SceneObject.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components go first, newest first, while the object they point at still exists.
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetActive(bool active) {
    if (destroyed_ || active == activeSelf_) return;
    activeSelf_ = active;
    if (!scene_) return;  // still being built: activation comes when it is committed
    const Transform* parent = transform_.parent();
    const bool parentActive = !parent || parent->object().activeInHierarchy();
    if (active && parentActive) engine_.ActivateTree(*this);
    if (!active && activeInHierarchy_) engine_.DeactivateTree(*this);
}

void SceneObject::SetTag(const std::string& tag) {
    if (!engine_.content().project().HasTag(tag)) {
        Log::Warning("tag '" + tag + "' is not declared in the project settings (object '" + name_ + "')");
        return;
    }
    tag_ = tag;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer " + std::to_string(layer) + " is out of range (object '" + name_ + "')");
        return;
    }
    layer_ = layer;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType& type,
                               bool runHooks) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(component));
    if (scene_ && !destroyed_) engine_.OnAttached(*raw, runHooks);
    return raw;
}

}  // namespace engine
