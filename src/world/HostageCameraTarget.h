// IHostageCameraTarget: what the camera shots need of an escape level's hostage. The hostage's
// controllers implement it; a level without a hostage has none, and the shots then leave it out.
#pragma once

#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace game {

class IHostageCameraTarget {
public:
    virtual ~IHostageCameraTarget() = default;
    /// The transform the hostage shots aim at and ride on.
    virtual engine::Transform& HostageTransform() = 0;
};

/// The scene's active hostage, or null.
inline IHostageCameraTarget* FindHostageCameraTarget() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->Find<IHostageCameraTarget>() : nullptr;
}

}  // namespace game
