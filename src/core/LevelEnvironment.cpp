// LevelSpawnController::ApplyEnvironment: the level's sky, ambient light and fog.
#include "core/LevelSpawnController.h"

namespace game {

void LevelSpawnController::ApplyEnvironment(const LevelInfoSO&) {}

}  // namespace game
