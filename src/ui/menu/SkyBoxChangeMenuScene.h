// SkyBoxChangeMenuScene: picks a random sky for each menu visit.
#pragma once

#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"

namespace game {

class SkyBoxChangeMenuScene : public engine::Component {
public:
    std::vector<engine::AssetRef<engine::Material>> skyBoxMaterial;
    int index = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace game
