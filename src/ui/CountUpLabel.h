// CountUpLabel: the money count-ups of the interface: a label counting whole numbers from 0 to a
// target with linear easing, with an optional prefix or suffix, ending exactly on the target.
#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace game {

/// Sets the label to the start value at once and tweens it to `to` over `seconds` of game time; the
/// tween dies with `owner`. Nothing happens (null) without a label.
engine::TweenPtr CountUpLabel(const engine::Ref<engine::Text>& label, double from, double to, float seconds,
                              const engine::Object* owner, std::string prefix = {}, std::string suffix = {},
                              engine::Ease ease = engine::Ease::Linear);

}  // namespace game
