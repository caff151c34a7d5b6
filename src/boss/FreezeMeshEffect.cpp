// FreezeMeshEffect: one ice copy per mesh, parented to the mesh's own object.
#include "boss/FreezeMeshEffect.h"

#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"

namespace game {

// Builds an ice shell from scaled copies of a target's meshes and keeps weak hold of them in
// covers_. Cover fills that list, enabling and disabling this component switches the copies on and
// off, and OnDestroy destroys those that still exist.
void FreezeMeshEffect::Fields(engine::FieldVisitor& v) {
    v("material", material);
    v("thickness", thickness);
}

void FreezeMeshEffect::Cover(engine::SceneObject& target) {
    // Filling the list is what blocks a second layer; a target that yielded no mesh leaves it
    // empty, so a later call searches again.
    if (!covers_.empty()) return;
    engine::Engine& engine = object().engine();
    for (engine::MeshRenderer* part : target.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MeshFilter* filter = part->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->GetMesh()) continue;
        engine::SceneObject* ice = engine.CreateObject("Ice_" + part->object().name());
        // Without keepWorld the copy takes its place from the part itself, so at 1.08 a part 2
        // units wide gets ice 2.16 wide.
        ice->transform().SetParent(&part->transform(), /*keepWorld=*/false);
        ice->transform().SetLocalScale(engine::Vec3(thickness));
        ice->AddComponent<engine::MeshFilter>()->mesh = filter->mesh;
        ice->AddComponent<engine::MeshRenderer>()->material = material;
        ice->SetActive(object().activeInHierarchy());
        covers_.emplace_back(ice);
    }
}

void FreezeMeshEffect::ShowCovers(bool shown) {
    for (const engine::Ref<engine::SceneObject>& ice : covers_)
        if (engine::SceneObject* o = ice.get()) o->SetActive(shown);
}

void FreezeMeshEffect::OnDestroy() {
    for (const engine::Ref<engine::SceneObject>& ice : covers_)
        if (engine::SceneObject* o = ice.get()) engine::Destroy(o);
    covers_.clear();
}

}  // namespace game
