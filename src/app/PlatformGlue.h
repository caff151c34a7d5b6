// PlatformGlue: the connections between engine modules that know nothing of each other (input to
// the UI pointer, effect steps to audio and haptics), and every engine type content may name.
#pragma once

#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"

namespace app {

/// Every engine module's content types.
void RegisterPlatformTypes(engine::Registry& registry);

/// Wires the engine's systems together; call before the first scene loads.
void ConnectPlatform(engine::Engine& engine);

}  // namespace app
