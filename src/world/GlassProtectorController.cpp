// GlassProtectorController: the shatter.
#include "world/GlassProtectorController.h"

#include "platform/scene/Fields.h"

namespace game {

// Shatters the glass on Active: it plays the effect, then turns off the renderer and collider
// while the object itself stays on. Nothing here turns them back on.
void GlassProtectorController::Fields(engine::FieldVisitor& v) {
    v("explosion_FB", explosion_FB);
}

void GlassProtectorController::Start() {
    FetchParts();
}

// Parts already held are kept, so both Start and Active can call this in either order without a
// second lookup.
void GlassProtectorController::FetchParts() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
}

void GlassProtectorController::Active() {
    FetchParts();  // a shot may come before its first frame
    if (engine::EffectSequence* fb = explosion_FB.get()) fb->Play();
    if (engine::MeshRenderer* renderer = meshRenderer.get()) renderer->SetEnabled(false);
    if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(false);
}

}  // namespace game
