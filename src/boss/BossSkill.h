// BossSkill: carries out the boss's skills; its boss data is read by the hostage and the helicopter.
#pragma once

#include "boss/BossDataSO.h"
#include "core/Singleton.h"
#include "platform/scene/DataAsset.h"

namespace game {

class BossSkill : public Singleton<BossSkill> {
public:
    engine::AssetRef<BossDataSO> bossDataSO;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
