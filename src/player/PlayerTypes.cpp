// Registration of the player's types under their content names.
#include "player/PlayerTypes.h"

#include "player/HelicopterController.h"
#include "player/HelicopterHealth.h"
#include "player/HelicopterPathPointAsigner.h"
#include "player/PlayerController.h"
#include "player/ShieldBehavior.h"
#include "player/WingRotateCustomDirection.h"

namespace game {

void RegisterPlayerTypes(engine::Registry& r) {
    r.AddComponentType<PlayerController>("PlayerController");
    r.AddComponentType<HelicopterController>("HelicopterController");
    r.AddComponentType<HelicopterHealth>("HelicopterHealth");
    r.AddComponentType<HelicopterPathPointAsigner>("HelicopterPathPointAsigner");
    r.AddComponentType<WingRotateCustomDirection>("WingRotateCustomDirection");
    r.AddComponentType<ShieldBehavior>("ShieldBehavior");
}

}  // namespace game
