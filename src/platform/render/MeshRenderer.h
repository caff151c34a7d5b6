// MeshFilter, MeshRenderer and SkinnedMeshRenderer: what an object draws and with which material.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

/// {"type": "MeshFilter", "fields": {"mesh": "cube"}}.
class MeshFilter : public Component {
public:
    MeshName mesh;
    void Fields(FieldVisitor& v) override { v("mesh", mesh); }
    std::shared_ptr<Mesh> GetMesh() const { return mesh.mesh; }
    /// Replaces the mesh (a built-in or one made in code).
    void SetMesh(std::shared_ptr<Mesh> m);
};

/// Draws the object's MeshFilter mesh. {"type": "MeshRenderer", "fields": {"material":
/// {"asset": "materials/red"}, "color": [1, 1, 1]}}: "color" tints the material's colour.
class MeshRenderer : public Component {
public:
    AssetRef<Material> material;
    Color color = Color::kWhite;

    void Fields(FieldVisitor& v) override {
        v("material", material);
        v("color", color);
    }
    /// The material drawn; a plain white lit one when none is set.
    Material& SharedMaterial() const;
    void SetMaterial(std::shared_ptr<Material> m) { material = AssetRef<Material>(std::move(m)); }
    /// The mesh to draw: the MeshFilter's, or a skinned renderer's own.
    virtual Mesh* DrawMesh() const;
};

/// A renderer with its own mesh, a swappable material slot, a bone list and a root bone; drawn rigidly
/// at the root bone (or the object when none). {"type": "SkinnedMeshRenderer", "fields": {"mesh":
/// "capsule", "material": {...}, "bones": [{"ref": "b1"}], "rootBone": {"ref": "hip"}}}.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    MeshName mesh;
    std::vector<Ref<SceneObject>> bones;
    Ref<SceneObject> rootBone;

    void Fields(FieldVisitor& v) override {
        MeshRenderer::Fields(v);
        v("mesh", mesh);
        v("bones", bones);
        v("rootBone", rootBone);
    }
    Mesh* DrawMesh() const override { return mesh.mesh.get(); }
    /// Takes another renderer's skeleton (bones and root bone).
    void RebindTo(const SkinnedMeshRenderer& skeleton) {
        bones = skeleton.bones;
        rootBone = skeleton.rootBone;
    }
};

}  // namespace engine
