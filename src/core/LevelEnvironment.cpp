// LevelSpawnController::ApplyEnvironment: the level's sky, ambient light and fog.
#include "core/LevelSpawnController.h"
#include "platform/render/RenderSettings.h"

namespace game {

void LevelSpawnController::ApplyEnvironment(const LevelInfoSO& info) {
    if (info.skyBoxMaterial) engine::RenderSettings::SetSkybox(info.skyBoxMaterial.shared());
    // Without fog of its own a level keeps the scene's fog settings.
    if (info.useFog) {
        engine::RenderSettings::SetFog(true);
        engine::RenderSettings::SetFogColor(info.fogColor);
        engine::RenderSettings::SetFogStart(info.fogStart);
        engine::RenderSettings::SetFogEnd(info.fogEnd);
    }
    engine::RenderSettings::SetAmbientLight(info.lightColor);
}

}  // namespace game
