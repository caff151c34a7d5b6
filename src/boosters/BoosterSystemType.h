// BoosterSystemType: the twelve booster kinds; a kind's value indexes the saved inventory, the damage
// table and the slot bar's per-kind arrays.
#pragma once

#include "platform/scene/Fields.h"

namespace game {

enum class BoosterSystemType {
    Shield = 0,
    Shield_CounterAttack = 1,
    B52_Normal = 2,
    B52_Enhanced = 3,
    Bazooka_Normal = 4,
    Bazooka_Enhanced = 5,
    LazerBeam_Normal = 6,
    LazerBeam_Enhanced = 7,
    HelicopterBomb = 8,
    RainBullet = 9,
    StopBossAction = 10,
    NuclearBomb = 11,
};

inline constexpr int kBoosterSystemTypeCount = 12;

}  // namespace game

ENGINE_ENUM_NAMES(game::BoosterSystemType, "Shield", "Shield_CounterAttack", "B52_Normal", "B52_Enhanced",
                  "Bazooka_Normal", "Bazooka_Enhanced", "LazerBeam_Normal", "LazerBeam_Enhanced",
                  "HelicopterBomb", "RainBullet", "StopBossAction", "NuclearBomb");
