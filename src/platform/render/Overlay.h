// Overlay: what drawing layers after the 3-D scene (the UI toolkit, debug views) get each frame.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/Types.h"

namespace engine {

class Camera;

/// Handed to every overlay once per frame, after the scene's opaque and transparent passes and
/// before the screenshot and the buffer swap.
struct OverlayContext {
    int width = 0;  // screen size in pixels
    int height = 0;
    /// The main camera's matrices in OpenGL convention (clip = projection * view * world); identity
    /// when there is no main camera. The scene's depth buffer is still bound, so world-space drawing
    /// can depth-test against it.
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    bool hasCamera = false;
    /// False for the null renderer (headless): lay out and hit-test, but make no GL call.
    bool glCurrent = false;
    Camera* camera = nullptr;
};

using OverlayFn = std::function<void(const OverlayContext&)>;
/// Returned by RenderSystem::AddOverlay; 0 is never a valid id.
using OverlayId = std::uint32_t;

}  // namespace engine
