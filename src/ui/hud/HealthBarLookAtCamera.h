// HealthBarLookAtCamera: keeps a world-space health bar turned toward the main camera.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class HealthBarLookAtCamera : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
