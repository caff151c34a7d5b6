// Registration of the level world's types under their content names.
#include "world/WorldTypes.h"

#include "world/GameCameraController.h"

namespace game {

void RegisterWorldTypes(engine::Registry& r) {
    r.AddComponentType<GameCameraController>("GameCameraController");
}

}  // namespace game
