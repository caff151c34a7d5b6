// UVAdjuster: developer tool: jitters its mesh's texture coordinates when space goes down.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class UVAdjuster : public engine::Component {
public:
    static constexpr float kJitter = 0.1f;

    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vec2> uv;

    void Start() override;
    void Update() override;
    void AdjustUV();
};

}  // namespace game
