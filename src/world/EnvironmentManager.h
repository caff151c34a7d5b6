// EnvironmentManager: the scene's sky, ambient light and shader fog colour from tables indexed by the
// saved level.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"

namespace game {

class SaveAndLoad;

class EnvironmentManager : public engine::Component {
public:
    static constexpr const char* kFogColorName = "_FogColor";

    int levelIndex = 17;  // used when the scene runs without a save object
    std::vector<engine::AssetRef<engine::Material>> skyboxMaterials;
    std::vector<engine::Color> fogColors;
    std::vector<engine::Color> lightColors;
    float fogHeightOffset = 0;
    float fogHeightRange = 1;
    float fogNearDistance = 0;
    float fogFarDistance = 1;
    int currentLevel = 0;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    void CheckCurrentLevel();
    void ChangeSkyBoxAndFog();
};

}  // namespace game
