// Registration of the navigation component types.
#pragma once

namespace engine {

class Registry;

/// Registers NavSurface and NavAgent.
void RegisterNavTypes(Registry& registry);

}  // namespace engine
