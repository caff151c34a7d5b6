// SpecialEventResponser: the camera zoom of a boss attack, asked for by the boss's clip events.
#pragma once

#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Ref.h"
#include "player/PlayerController.h"

namespace game {

class SpecialEventResponser : public Singleton<SpecialEventResponser> {
public:
    engine::Ref<engine::EffectSequence> bossFight_BossAttack_CameraZoom;
    engine::Ref<PlayerController> playerController;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;

    /// Plays the zoom; its length is the sequence's own.
    void StartZoomCamera(float duration);
    void StopShootAction_Player(float) {}
};

}  // namespace game
