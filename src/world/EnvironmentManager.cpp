// EnvironmentManager: once, on the first frame. A level beyond the tables gets entry 0's sky and
// light and keeps the fog colour it has.
#include "world/EnvironmentManager.h"

#include "core/SaveAndLoad.h"
#include "platform/render/RenderSettings.h"

namespace game {

void EnvironmentManager::Fields(engine::FieldVisitor& v) {
    v("levelIndex", levelIndex);
    v("skyboxMaterials", skyboxMaterials);
    v("fogColors", fogColors);
    v("lightColors", lightColors);
    v("fogHeightOffset", fogHeightOffset);
    v("fogHeightRange", fogHeightRange);
    v("fogNearDistance", fogNearDistance);
    v("fogFarDistance", fogFarDistance);
}

void EnvironmentManager::Validate(const engine::ContentCheck& check) const {
    // The tables are read side by side with no fallback of their own.
    if (lightColors.size() != skyboxMaterials.size())
        check.Fail("lightColors", "needs one entry per sky material");
    if (fogColors.size() != skyboxMaterials.size())
        check.Fail("fogColors", "needs one entry per sky material");
}

void EnvironmentManager::Start() {
    saveAndLoad = SaveAndLoad::instance();
    CheckCurrentLevel();
    ChangeSkyBoxAndFog();
}

void EnvironmentManager::CheckCurrentLevel() {
    SaveAndLoad* save = saveAndLoad.get();
    currentLevel = save ? save->gunSaveClass.currentLevelIndex : levelIndex;
}

void EnvironmentManager::ChangeSkyBoxAndFog() {
    const std::size_t count = skyboxMaterials.size();
    const bool inTable = currentLevel >= 0 && static_cast<std::size_t>(currentLevel) < count;
    const std::size_t entry = inTable ? static_cast<std::size_t>(currentLevel) : 0;
    if (entry >= count) return;  // no tables at all
    if (const auto& sky = skyboxMaterials[entry].shared()) engine::RenderSettings::SetSkybox(sky);
    if (entry < lightColors.size()) engine::RenderSettings::SetAmbientLight(lightColors[entry]);
    if (inTable && entry < fogColors.size()) engine::Shader::SetGlobalColor(kFogColorName, fogColors[entry]);
}

}  // namespace game
