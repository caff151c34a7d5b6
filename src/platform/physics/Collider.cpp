// Collider base: world membership and the shared content fields.
#include "platform/physics/Collider.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// Keeps a collider's membership in the engine's PhysicsWorld in step with its enabled state, and
// reports trigger and shape changes to that world through ShapeChanged.
void Collider::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger_);
}

void Collider::OnEnable() {
    object().engine().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    // Unlike enabling, this accepts that no physics world is found; there is then nothing to
    // leave.
    if (auto* world = object().engine().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Searches from this object up through its parents and skips disabled bodies, so a collider can
// belong to a body further up. Nothing is cached, so reparenting shows at the next call.
Rigidbody* Collider::attachedBody() const {
    // Walked in place: contact events ask this for every pair, every step.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->object().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get());
                body && c->IsAlive() && body->isActiveAndEnabled())
                return body;
    return nullptr;
}

void Collider::ShapeChanged() {
    // A null entry_ means there is nothing to notify; the changed field simply keeps its new
    // value.
    if (entry_)
        if (auto* world = object().engine().FindSystem<PhysicsWorld>()) world->ColliderChanged(*this);
}

void Collider::Warn(const std::string& message) const {
    Log::Warning(TypeName() + " on '" + object().name() + "': " + message);
}

}  // namespace engine
