// MeshFilter and MeshRenderer helpers, and the light's fields.
#include "platform/render/MeshRenderer.h"

#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
    mesh.name = m ? m->name : std::string();
    mesh.mesh = std::move(m);
}

Material& MeshRenderer::SharedMaterial() const {
    static Material fallback;  // immutable default look for renderers without a material
    return material ? *material : fallback;
}

Mesh* MeshRenderer::DrawMesh() const {
    const MeshFilter* filter = object().GetComponent<MeshFilter>();
    return filter ? filter->mesh.mesh.get() : nullptr;
}

void Light::Fields(FieldVisitor& v) {
    v("color", color);
    v("intensity", intensity);
}

}  // namespace engine
