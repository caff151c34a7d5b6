// ModuleCompleted: the play scene's start-up modules that must report before the level is ready.
#pragma once

namespace game {

enum class ModuleCompleted { SpawnLevel_Done = 0, CameraOpenning_Done = 1 };
inline constexpr int kModuleCompletedCount = 2;

}  // namespace game
