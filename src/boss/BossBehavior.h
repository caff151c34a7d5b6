// BossBehavior: the boss's scheduler; also where its centre and mouth are.
#pragma once

#include "core/Singleton.h"
#include "platform/math/Types.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace game {

class BossBehavior : public Singleton<BossBehavior> {
public:
    engine::Ref<engine::SceneObject> centerPos;
    engine::Ref<engine::SceneObject> bossMouth;
    bool isSkillOnStillActivated = false;

    /// World position of the boss's centre (its own position when no centre is set).
    engine::Vec3 GetCenterPosition() const;
    /// The centre point (its own transform when no centre is set).
    engine::Transform* GetCenterTransform() const;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
