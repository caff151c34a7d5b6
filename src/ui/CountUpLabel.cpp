// CountUpLabel: number tweens written into labels, and the shared button tweens.
#include "ui/CountUpLabel.h"

#include <memory>

#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::Text>& label, const std::string& prefix, double value) {
    if (engine::Text* text = label.get()) text->SetText(prefix + engine::F0(value));
}
}  // namespace

engine::TweenPtr CountUpLabel(engine::Ref<engine::Text> label, int to, float seconds, std::string prefix,
                              const engine::Object* owner) {
    Show(label, prefix, 0);
    auto shown = std::make_shared<float>(0.0f);
    engine::TweenPtr tween = engine::Tweens::To([shown] { return *shown; },
                                                [label, prefix, shown](float v) {
                                                    *shown = v;
                                                    Show(label, prefix, v);
                                                },
                                                static_cast<float>(to), seconds, owner);
    tween->SetEase(engine::Ease::Linear)->OnComplete([label, prefix, to] { Show(label, prefix, to); });
    return tween;
}

engine::TweenPtr PunchScale(engine::SceneObject& object, float peak, float upSeconds, float downSeconds) {
    engine::SequencePtr punch = engine::Tweens::Sequence(&object);
    punch->Append(engine::Tweens::Scale(object, peak, upSeconds));
    punch->Append(engine::Tweens::Scale(object, 1.0f, downSeconds));
    return punch;
}

engine::TweenPtr SpinOnce(engine::SceneObject& object, float seconds) {
    return engine::Tweens::Spin(object, engine::Vec3(0, 360, 0), seconds)->SetEase(engine::Ease::Linear);
}

}  // namespace game
