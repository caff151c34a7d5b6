// SkinMeshChange: rebinds a skinned mesh to another skeleton, bone by bone name.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class SkinMeshChange : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshRenderer> a;  // rebound
    engine::Ref<engine::SkinnedMeshRenderer> b;  // whose skeleton is used

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace game
