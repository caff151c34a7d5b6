// BossBehavior: skill loop, freeze and end of level.
#include "boss/BossBehavior.h"

namespace game {

void BossBehavior::Fields(engine::FieldVisitor& v) {
    v("centerPos", centerPos);
    v("bossMouth", bossMouth);
}

engine::Transform* BossBehavior::GetCenterTransform() const {
    if (engine::SceneObject* center = centerPos.get()) return &center->transform();
    return &transform();
}

engine::Vec3 BossBehavior::GetCenterPosition() const {
    return GetCenterTransform()->position();
}

}  // namespace game
