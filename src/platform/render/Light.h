// Light: the scene's directional light (its direction is the object's forward axis).
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace engine {

/// {"type": "Light", "fields": {"color": [1, 0.95, 0.9], "intensity": 1}}; the first enabled light
/// lights the scene.
class Light : public Component {
public:
    Color color = Color::kWhite;
    float intensity = 1.0f;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
