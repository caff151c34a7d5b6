// Registration of the player's types under their content names.
#include "player/PlayerTypes.h"

#include "player/HelicopterController.h"
#include "player/PlayerController.h"

namespace game {

void RegisterPlayerTypes(engine::Registry& r) {
    r.AddComponentType<PlayerController>("PlayerController");
    r.AddComponentType<HelicopterController>("HelicopterController");
}

}  // namespace game
