// FogGlobalModifier: the global shader values of the custom fog and of the building colours.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace game {

class FogGlobalModifier : public engine::Component {
public:
    engine::Color fogColor = engine::Color::kWhite;
    float fogHeightOffset = 0;
    float fogHeightRange = 1;
    float fogNearDistance = 0;
    float fogFarDistance = 1;
    engine::Color buildingColor = engine::Color::kWhite;
    engine::Color buildingGlassReferenceColor = engine::Color::kWhite;
    engine::Color buildingGlassColor = engine::Color::kWhite;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void OnEnable() override { Apply(); }

    void Apply();
};

}  // namespace game
