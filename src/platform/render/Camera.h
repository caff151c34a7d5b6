// Camera: a view into the scene (projection, clearing, layers, target) and screen/world conversions.
#pragma once

#include "platform/camera/CameraLens.h"

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace engine {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

/// {"type": "Camera", "fields": {"fieldOfView": 60, "nearClip": 0.3, "farClip": 1000, "depth": 0,
///  "clear": "sky", "backgroundColor": [0, 0, 0], "cullingMask": -1, "targetTexture": {"asset": ...},
///  "replacementShader": "depth"}}. Screen points are pixels from the bottom-left corner.
class Camera : public Component, public ICameraLens {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float LensFieldOfView() const override { return fieldOfView; }
    void SetLensFieldOfView(float degrees) override { fieldOfView = degrees; }
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // cameras render in increasing depth
    CameraClear clear = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask = -1;  // bit per layer
    AssetRef<RenderTexture> targetTexture;
    /// Non-empty: every renderer is drawn with this shader ("depth") instead of its material's.
    std::string replacementShader;

    void Fields(FieldVisitor& v) override;
    /// Makes sure the renderer exists, so that headless engines run the camera hooks too.
    void Create() override;

    /// First enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* Main();
    /// Fills `out` with every enabled camera on an active object, in render order (depth, then
    /// scene order); the caller keeps the list between frames so drawing allocates nothing.
    static void AllCameras(std::vector<Camera*>& out);

    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
        targetTexture = AssetRef<RenderTexture>(std::move(texture));
    }
    /// Size of what the camera draws into: its target texture, else the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to OpenGL eye space (camera looking down -z, +x right, +y up).
    Mat4 ViewMatrix() const;
    /// OpenGL perspective for the camera's field of view, clip planes and aspect.
    Mat4 ProjectionMatrix() const;

    /// Ray from the near plane through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ScreenPointToRay(Vec3 screen) const { return ScreenPointToRay(Vec2(screen)); }
    /// Ray through a viewport point ((0,0) bottom-left, (1,1) top-right).
    Ray ViewportPointToRay(Vec2 viewport) const;
    /// x, y in 0..1 across the view (bottom-left origin), z the distance in front of the camera.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// x, y in pixels (bottom-left origin), z the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point at a screen position (pixels) and a distance z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClear, "sky", "color", "depth", "nothing");
