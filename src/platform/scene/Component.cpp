// Component: enabling, type name and the routine and delayed-call helpers.
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::TypeName() const {
    return type_->name;
}

// The flag is kept even when nothing runs now: for an inactive object, or before Create,
// ActivateTree or OnAttached reads it later and enables the component then.
void Component::SetEnabled(bool enabled) {
    if (destroyed_ || enabled == enabledSelf_) return;
    enabledSelf_ = enabled;
    // The hooks need a created component on an active object. Without this test a component could
    // get OnEnable before its Create.
    if (!created_ || !object_->activeInHierarchy()) return;
    Engine& engine = object_->engine();
    if (enabled)
        engine.EnableComponent(*this);
    else
        engine.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return object_->engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    object_->engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    object_->engine().routines().StopAll(*this);
}

namespace {
// The name is looked up when the call is queued, not when it is due, so a misspelt method is
// logged at once and nothing is scheduled.
void QueueInvoke(Component& self, std::string_view method, double seconds, bool realTime) {
    const BoundMethod* bound = FindBoundMethod(self, method);
    if (!bound || bound->arg != ArgKind::None) {
        Log::Error("Invoke: " + self.TypeName() + " has no bound method '" + std::string(method) +
                   "' without arguments");
        return;
    }
    // The lambda holds a plain reference to the component, so it depends on the scheduler dropping
    // the call when the owner is destroyed.
    self.object().engine().routines().Invoke(
        self, [&self, bound] { bound->call(self, {}); }, seconds, realTime);
}
}  // namespace

void Component::Invoke(std::string_view method, double seconds) {
    QueueInvoke(*this, method, seconds, false);
}

void Component::InvokeRealtime(std::string_view method, double seconds) {
    QueueInvoke(*this, method, seconds, true);
}

void Component::CancelInvoke() {
    object_->engine().routines().CancelInvoke(*this);
}

}  // namespace engine
