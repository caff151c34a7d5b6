// SkyBoxChangeMenuScene: one draw on the first frame.
#include "ui/menu/SkyBoxChangeMenuScene.h"

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"

namespace game {

void SkyBoxChangeMenuScene::Fields(engine::FieldVisitor& v) {
    v("skyBoxMaterial", skyBoxMaterial);
    v("index", index);
}

void SkyBoxChangeMenuScene::Start() {
    // An empty list has no valid index to draw, so this return must come before the draw.
    if (skyBoxMaterial.empty()) {
        engine::Log::Warning("SkyBoxChangeMenuScene on " + object().name() +
                             " has no sky; the scene's stays");
        return;
    }
    // The size is the upper bound, and the result is used directly as an index.
    index = engine::Random::Range(0, static_cast<int>(skyBoxMaterial.size()));
    // An entry without a material leaves the scene's sky in place.
    if (const auto& sky = skyBoxMaterial[index].shared()) engine::RenderSettings::SetSkybox(sky);
}

}  // namespace game
