// The ally aircraft booster: three aircraft called around the boss, each dropping a bomb every half
// second for six seconds before it shrinks away.
#pragma once

#include "boss/BossBehavior.h"
#include "core/ObjectPoolingManager.h"
#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"
#include "player/PlayerController.h"

namespace game {

// Splits the booster into two components: one spawns the aircraft when enabled, the other times
// and drops bombs for a single aircraft. Templates, offsets and scene references come from content
// through Fields, while the boss, player and pool are looked up in OnEnable.
class BoosterAllyHelicopterBomb : public engine::Component {
public:
    engine::TemplateRef first_Ally_Template, second_Ally_Template, third_Ally_Template;
    engine::Vec3 first_OffSet{0.0f}, second_OffSet{0.0f}, third_OffSet{0.0f};
    engine::Ref<engine::EffectSequence> Launcher_FB;
    engine::Ref<BossBehavior> bossBehavior;
    engine::Ref<PlayerController> playerController;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

class AllyPlaneBombController : public engine::Component {
public:
    static constexpr float kBombingSeconds = 6;

    engine::TemplateRef bombObject;
    // Where bombs start; if unset, DropBomb uses the aircraft's own position.
    engine::Ref<engine::SceneObject> firePoint;
    engine::Ref<engine::SceneObject> Root_Object;
    engine::Ref<ObjectPoolingManager> pool;
    engine::Ref<BossBehavior> bossBehavior;
    float elapsedTime = 0;
    float delayTime = 0.5f;
    float nextBombTime = 0.5f;
    // Passed on with each bomb. OnEnable sets it to 12 again, so a value assigned earlier is lost.
    float damageDivision = 12;
    engine::Vec3 targetDirection{0.0f};
    engine::Quat bulletRotation{1, 0, 0, 0};
    engine::Vec3 randomPos{0.0f};

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    engine::Routine Bombing();
    void DropBomb();
};

}  // namespace game
