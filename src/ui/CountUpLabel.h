// CountUpLabel: the menu's counted-up number labels and the small scale punches of its buttons.
#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class Object;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

/// Counts `label` linearly from 0 to `to` over `seconds` (game time), each value shown "F0" after
/// `prefix`, and ends on `to`; the tween dies with `owner`.
engine::TweenPtr CountUpLabel(engine::Ref<engine::Text> label, int to, float seconds, std::string prefix,
                              const engine::Object* owner);

/// Scales the object to `peak` in `upSeconds`, then back to 1 in `downSeconds`.
engine::TweenPtr PunchScale(engine::SceneObject& object, float peak, float upSeconds, float downSeconds);

/// One full turn about the vertical axis at constant speed.
engine::TweenPtr SpinOnce(engine::SceneObject& object, float seconds);

}  // namespace game
