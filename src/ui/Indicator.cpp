// Indicator: the endless pulse, stopped where it stands when the object is switched off.
#include "ui/Indicator.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace game {

void Indicator::OnEnable() {
    transform().SetLocalScale(engine::Vec3(1.0f));
    engine::TweenPtr pulse = engine::Tweens::Scale(object(), 1.1f, 2.0f);
    if (curve.empty())
        pulse->SetEase(engine::Ease::Linear);
    else
        pulse->SetEase(curve);
    pulse->SetLoops(-1, engine::LoopType::Restart);
}

void Indicator::OnDisable() {
    engine::Tweens::Kill(&object());
}

}  // namespace game
