// HelicopterStunt: the escape level's rescue helicopter: the hostage's seat and its departure.
#pragma once

#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace game {

class HelicopterStunt : public Singleton<HelicopterStunt> {
public:
    engine::Ref<engine::SceneObject> hostageTarGetPos;  // the seat
    bool canFlyAway = false;
    engine::Ref<engine::EffectSequence> flyAway_FB;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;

    void StartFlyAway();
};

}  // namespace game
