// KillCounterController: the level's boss kills and small kills with their streak effects.
#pragma once

#include "core/Singleton.h"

namespace game {

class KillCounterController : public Singleton<KillCounterController> {
public:
    int bossKillCount = 0;
    int killCountTotal = 0;
};

}  // namespace game
