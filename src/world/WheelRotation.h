// WheelRotation: spins a wheel about its local x axis on game time.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class WheelRotation : public engine::Component {
public:
    float speed = 0;  // degrees per game second about the local x axis
    float time = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

}  // namespace game
