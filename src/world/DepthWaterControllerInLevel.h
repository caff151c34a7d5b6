// DepthWaterControllerInLevel: in rescue mode, shows the water and the hostage pillars and hands the
// objects the water must see to the depth camera; can also raise the water.
#pragma once

#include <vector>

#include "platform/math/Types.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class BossBehavior;
class CameraDepthCapture;

class DepthWaterControllerInLevel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Pillar_Hostages;
    engine::Ref<engine::SceneObject> waterAndWaterEffects;
    std::vector<engine::Ref<engine::SceneObject>> objects_ToBeRendered_In_Water;
    engine::Ref<CameraDepthCapture> depthCamera;
    float heightIncrementValue = 10;
    float currentWaterLevel = 0;
    float animateTime = 6;
    float elapsedTime = 0;
    engine::Vec3 offSet{0.0f};
    bool isGameOver = false;
    engine::Ref<BossBehavior> bossBehavior;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;

    void AddObjectToDepthCamera_And_ActiveWater();
    /// Raises the water by heightIncrementValue over animateTime game seconds, unless the level is over.
    void RasingWaterLevel();
    void StopRaisingWater() { isGameOver = true; }

private:
    engine::Routine RaiseWater();
};

}  // namespace game
