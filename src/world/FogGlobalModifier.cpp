// FogGlobalModifier: the values stay set for the process until someone sets them again.
#include "world/FogGlobalModifier.h"

#include "platform/render/RenderSettings.h"
#include "platform/scene/Methods.h"

namespace game {

// Copies its fog and building fields into global shader values. Apply runs at each enabling and
// can also be called by name through the method table. A field changed in between reaches the
// shaders only with the next Apply.
void FogGlobalModifier::Fields(engine::FieldVisitor& v) {
    v("fogColor", fogColor);
    v("fogHeightOffset", fogHeightOffset);
    v("fogHeightRange", fogHeightRange);
    v("fogNearDistance", fogNearDistance);
    v("fogFarDistance", fogFarDistance);
    v("buildingColor", buildingColor);
    v("buildingGlassReferenceColor", buildingGlassReferenceColor);
    v("buildingGlassColor", buildingGlassColor);
}

void FogGlobalModifier::Methods(engine::MethodTable& m) {
    m("Apply", &FogGlobalModifier::Apply);
}

void FogGlobalModifier::Apply() {
    using engine::Shader;
    // EnvironmentManager writes the same global colour in its Start, so whichever of the two runs
    // last decides the fog colour.
    Shader::SetGlobalColor("_FogColor", fogColor);
    Shader::SetGlobalFloat("_HeightOffset", fogHeightOffset);
    Shader::SetGlobalFloat("_HeightRange", fogHeightRange);
    // The shaders compare squared distances.
    Shader::SetGlobalFloat("_NearDistanceSqr", fogNearDistance * fogNearDistance);
    // A far distance of 50 is sent as 2500, so the field itself stays in plain distance units.
    Shader::SetGlobalFloat("_FarDistanceSqr", fogFarDistance * fogFarDistance);
    Shader::SetGlobalColor("_BuildingColor", buildingColor);
    Shader::SetGlobalColor("_GlassRefColor", buildingGlassReferenceColor);
    Shader::SetGlobalColor("_GlassColor", buildingGlassColor);
}

}  // namespace game
