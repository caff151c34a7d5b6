// HandCubeController: a coloured cube the player shoots: red blasts the boss and pushes nearby
// bodies, blue and green raise their play-bus events (green starts the train).
#pragma once

#include <vector>

#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "player/HelicopterController.h"

namespace game {

enum class HandCubeType { RedHand = 0, BlueHand = 1, GreenHand = 2 };

class HandCubeController : public engine::Component, public IActiveable {
public:
    static constexpr float kRedReach = 50;
    static constexpr float kRedPush = 20;
    static constexpr float kRedDamage = 5000;
    static constexpr float kGrowTo = 1.5f;
    static constexpr float kGrowSeconds = 0.5f;

    engine::Ref<engine::EffectSequence> activated_FB;
    engine::Ref<engine::EffectSequence> onValidate_FB;
    HandCubeType handCubeType = HandCubeType::RedHand;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<HelicopterController> helicopterController;
    int maxColliders = 20;
    int layerMask = 14;
    std::vector<engine::Ref<engine::Collider>> hitColliders;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Active() override { ActiveCubeHand(); }

    void ActiveCubeHand();
    /// Turns the helicopter's camera to the cube for 1.5 s of real time.
    engine::Routine ChangeTarget();

private:
    void RedBlast();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::HandCubeType, "RedHand", "BlueHand", "GreenHand");
