// CountUpLabel: whole-number count-ups shared by the level money, the reward bar, the chests and the
// skin progress.
#include "ui/CountUpLabel.h"

#include <memory>

#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"

namespace game {

// Builds the tweens behind number labels, scale punches and spins, and returns them so that
// callers can stop them or add to them. A count-up keeps its running value in shared storage and
// writes it to the label through one formatting function, used for the start, the steps and the
// end alike.
engine::TweenPtr CountUpLabel(const engine::Ref<engine::Text>& label, double from, double to, float seconds,
                              const engine::Object* owner, std::string prefix, std::string suffix,
                              engine::Ease ease) {
    if (!label) return nullptr;
    // The label is looked up again on each write, so a label destroyed during the count is
    // skipped.
    auto show = [label, prefix = std::move(prefix), suffix = std::move(suffix)](double value) {
        if (engine::Text* text = label.get()) {
            std::string shown = prefix;
            shown += engine::F0(value);
            shown += suffix;
            text->SetText(shown);
        }
    };
    show(from);
    // The getter and the setter share this value, and their copies of the pointer keep it alive
    // after the function has returned.
    auto current = std::make_shared<float>(static_cast<float>(from));
    engine::TweenPtr tween = engine::Tweens::To([current] { return *current; },
                                                [current, show](float v) {
                                                    *current = v;
                                                    show(v);
                                                },
                                                static_cast<float>(to), seconds, owner);
    // The tween runs in float, which can't hold every whole number above 16,777,216: a target of
    // 16,777,217 would end one short. Writing the double at the end shows the exact target.
    tween->SetEase(ease)->OnComplete([show, to] { show(to); });
    return tween;
}

engine::TweenPtr PunchScale(engine::SceneObject& object, float peak, float upSeconds, float downSeconds) {
    engine::SequencePtr punch = engine::Tweens::Sequence(&object);
    punch->Append(engine::Tweens::Scale(object, peak, upSeconds));
    // Returns to 1 whatever the scale was before, so an object that rests at another size would
    // change.
    punch->Append(engine::Tweens::Scale(object, 1.0f, downSeconds));
    return punch;
}

engine::TweenPtr SpinOnce(engine::SceneObject& object, float seconds) {
    return engine::Tweens::Spin(object, engine::Vec3(0, 360, 0), seconds)->SetEase(engine::Ease::Linear);
}

}  // namespace game
