// GunInfoSO: a gun's description for the menu (name, damage, bullets per shot).
#pragma once

#include <string>

#include "platform/scene/DataAsset.h"
#include "platform/scene/Fields.h"

namespace game {

class GunInfoSO : public engine::DataAsset {
public:
    int damage = 0;
    int bulletCount = 0;
    std::string gunName;

    void Fields(engine::FieldVisitor& v) override {
        v("damage", damage);
        v("bulletCount", bulletCount);
        v("gunName", gunName);
    }
};

}  // namespace game
