// KillCounterController: the level's boss kills and small kills with their streak effects.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class KillCounterController : public Singleton<KillCounterController> {
public:
    std::vector<engine::Ref<engine::SceneObject>> killEffects;
    engine::Ref<engine::Text> killCount_Txt;
    float resetTime = 3;
    int bossKillCount = 0;
    int killCount_Temp = 0;
    int killCountTotal = 0;
    float lastKillTime = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void Update() override;

    /// Counts one small kill and lights the streak's effect.
    void IncreaseKillCount();
    void IncreaseBossKillCount() { ++bossKillCount; }
    /// Ends the streak.
    void ResetKillCount();
};

}  // namespace game
