// PlayerController: the in-level shooter; its object's position is the player's position.
#pragma once

#include "core/Singleton.h"

namespace game {

class PlayerController : public Singleton<PlayerController> {
public:
    bool canShoot = false;
};

}  // namespace game
