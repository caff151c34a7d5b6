// CountUpLabel: the interface's counted-up number labels (whole numbers with an optional prefix or
// suffix, ending exactly on the target) and the small scale punches and spins of its buttons.
#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

/// Sets the label to the start value at once and tweens it to `to` over `seconds` of game time; the
/// tween dies with `owner`. Nothing happens (null) without a label.
engine::TweenPtr CountUpLabel(const engine::Ref<engine::Text>& label, double from, double to, float seconds,
                              const engine::Object* owner, std::string prefix = {}, std::string suffix = {},
                              engine::Ease ease = engine::Ease::Linear);

/// Scales the object to `peak` in `upSeconds`, then back to 1 in `downSeconds`.
engine::TweenPtr PunchScale(engine::SceneObject& object, float peak, float upSeconds, float downSeconds);

/// One full turn about the vertical axis at constant speed.
engine::TweenPtr SpinOnce(engine::SceneObject& object, float seconds);

}  // namespace game
