// ActiveDestructivePars: the swap from intact to broken, which later contacts only repeat.
#include "world/ActiveDestructivePars.h"

#include "core/WorldRecord.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace game {

void ActiveDestructivePars::Fields(engine::FieldVisitor& v) {
    v("root_DestruciveObject", root_DestruciveObject);
    v("meshRenderer", meshRenderer);
}

void ActiveDestructivePars::Methods(engine::MethodTable& m) {
    m("SelfDestruct", &ActiveDestructivePars::SelfDestruct);
}

// A renderer assigned beforehand is kept; only an empty reference falls back to the one on this
// object.
void ActiveDestructivePars::Start() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

// Virtual, as is the trigger test, so a subclass changes what breaks it without touching the
// contact handlers.
bool ActiveDestructivePars::BreaksOnCollision(const engine::SceneObject& other) const {
    return other.CompareTag("Boss") || other.CompareTag("Trap");
}

bool ActiveDestructivePars::BreaksOnTrigger(const engine::SceneObject& other) const {
    return other.CompareTag("Boss") || other.CompareTag("Trap");
}

// The other object may be absent, so it is checked before its tag is read.
void ActiveDestructivePars::OnCollisionEnter(const engine::Collision& collision) {
    if (const engine::SceneObject* other = collision.object.get(); other && BreaksOnCollision(*other))
        SelfDestruct();
}

void ActiveDestructivePars::OnTriggerEnter(engine::Collider& other) {
    if (BreaksOnTrigger(other.object())) SelfDestruct();
}

// The overridable entry point, used by contacts and by bomb blasts alike; the shared work sits in
// Swap so that overrides can reuse it.
void ActiveDestructivePars::SelfDestruct() {
    Swap();
}

// Keeps no "already broken" flag: a second call sets the same states again and also repeats the
// note to WorldRecord.
void ActiveDestructivePars::Swap() {
    WorldRecord::NotePieceBroken(*this);
    if (engine::SceneObject* broken = root_DestruciveObject.get()) broken->SetActive(true);
    // A blast may reach the prop before its first frame fetched the renderer.
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* renderer = meshRenderer.get()) renderer->SetEnabled(false);
    // Only a box collider is looked up; a collider of another type would stay enabled.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

// The base call keeps the inherited fields visited.
void ActiveDestructivePars_EXPLODEBUILDING::Fields(engine::FieldVisitor& v) {
    ActiveDestructivePars::Fields(v);
    v("Explosion_FB", Explosion_FB);
}

void ActiveDestructivePars_EXPLODEBUILDING::SelfDestruct() {
    if (engine::EffectSequence* fb = Explosion_FB.get()) fb->Stop();
    Swap();
}

// Replaces the base rule instead of extending it: a "Trap" breaks a building through a trigger,
// not through a solid collision.
bool ActiveDestructivePars_EXPLODEBUILDING::BreaksOnCollision(const engine::SceneObject& other) const {
    return other.CompareTag("Boss") || other.CompareTag("EnemyThrowObject");
}

// Accepts all three tags, one more than the base test.
bool ActiveDestructivePars_EXPLODEBUILDING::BreaksOnTrigger(const engine::SceneObject& other) const {
    return other.CompareTag("Boss") || other.CompareTag("Trap") || other.CompareTag("EnemyThrowObject");
}

}  // namespace game
