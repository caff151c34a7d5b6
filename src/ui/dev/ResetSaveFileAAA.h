// ResetSaveFileAAA: developer keys that reset the save record or step the level count.
#pragma once

#include "core/SaveAndLoad.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class ResetSaveFileAAA : public engine::Component {
public:
    static constexpr int kMoneyGift = 500;

    engine::Ref<SaveAndLoad> saveAndLoad;

    void Methods(engine::MethodTable& m) override;
    void Create() override;
    /// R resets the record in memory, I and U step the level count (saved).
    void Update() override;

    void IncreaseLevel();
    /// Never below 0.
    void DecreaseLevel();
    /// 500 money and every gun unlocked, announced on the menu bus and saved.
    void IncreaseMoneyAndBoosterAndPower();
};

}  // namespace game
