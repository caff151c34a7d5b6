// Level data assets: one LevelInfoSO (map, boss, sky, light, fog) and one DecorativeObjectDataSO
// (extra props) per level.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Types.h"
#include "platform/render/Material.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Template.h"

namespace game {

class LevelInfoSO : public engine::DataAsset {
public:
    engine::TemplateRef map_Template;
    engine::TemplateRef boss_Template;
    int bossScale = 0;
    engine::Vec3 bossSpawnPos{0.0f};
    bool spawnDecorative = true;
    engine::AssetRef<engine::Material> skyBoxMaterial;  // none leaves the scene's sky
    engine::Color lightColor{0, 0, 0, 0};
    bool useFog = false;
    engine::Color fogColor{0, 0, 0, 0};
    float fogStart = 132;
    float fogEnd = 282;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
};

class DecorativeObjectDataSO : public engine::DataAsset {
public:
    std::vector<engine::TemplateRef> obj;
    std::vector<engine::Vec3> position;
    std::vector<engine::Vec3> rotation;  // Euler degrees
    std::vector<engine::Vec3> scale;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
};

}  // namespace game
