// GameRunner: builds the engine from the options, runs the frame loop and writes the exit report.
#pragma once

#include <functional>

#include "app/CommandLine.h"
#include "platform/scene/Registry.h"

namespace app {

/// Every type content may name: the engine's and the game's.
void RegisterAllTypes(engine::Registry& registry);

/// Runs the game; returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
