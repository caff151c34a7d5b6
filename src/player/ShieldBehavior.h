// ShieldBehavior: marks a shield's visual on the helicopter; it has no behaviour of its own.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class ShieldBehavior : public engine::Component {};

}  // namespace game
