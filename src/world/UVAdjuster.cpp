// UVAdjuster: developer tool: jitters its mesh's texture coordinates when space goes down.
#include "world/UVAdjuster.h"

#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"

namespace game {

void UVAdjuster::Start() {
    auto* filter = object().GetComponent<engine::MeshFilter>();
    if (!filter || !filter->GetMesh()) return;
    // Our own copy: the built-in shapes are shared by every renderer.
    mesh = std::make_shared<engine::Mesh>(*filter->GetMesh());
    mesh->gl = {};
    filter->SetMesh(mesh);
    uv.clear();
    for (const auto& vertex : mesh->vertices) uv.push_back(vertex.uv);
}

void UVAdjuster::Update() {
    if (engine::Input::GetKeyDown("space")) AdjustUV();
}

void UVAdjuster::AdjustUV() {
    if (!mesh) return;
    for (auto& coordinate : uv) {
        coordinate.x += engine::Random::Range(-kJitter, kJitter);
        coordinate.y += engine::Random::Range(-kJitter, kJitter);
    }
    for (std::size_t i = 0; i < uv.size() && i < mesh->vertices.size(); ++i) mesh->vertices[i].uv = uv[i];
    ++mesh->version;
}

}  // namespace game
