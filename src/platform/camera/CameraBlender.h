// CameraBlender: on the main camera, shows the live virtual camera and blends position, rotation and
// field of view on a change, with the default blend the code sets before a switch; shakes and zooms
// ride on top of the blended view.
#pragma once

#include <functional>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"

namespace engine {

class VirtualCamera;

enum class BlendStyle { EaseInOut, Custom };

struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2;        // seconds; 0 is a cut
    AnimationCurve curve;  // weight over [0, 1] for Custom
    void Fields(FieldVisitor& v) {
        v("style", style);
        v("time", time);
        v("curve", curve);
    }
};

class CameraBlender : public Component {
public:
    CameraBlend defaultBlend;
    bool realTime = false;  // blends count real seconds when set

    void Fields(FieldVisitor& v) override {
        v("defaultBlend", defaultBlend);
        v("realTime", realTime);
    }
    void Create() override;

    /// The blend the next change uses; read once per frame after the updates.
    void SetDefaultBlend(BlendStyle style, float time) {
        defaultBlend.style = style, defaultBlend.time = time;
    }
    void SetDefaultBlendTime(float time) { defaultBlend.time = time; }
    /// A custom blend that follows a curve over [0, 1].
    void SetDefaultBlendCurve(AnimationCurve curve, float time);
    void SetRealTime(bool value) { realTime = value; }
    /// The next step blends from the shown pose to the live camera with the default blend, as a change
    /// of live camera would; for a shot that jumps to a new place on the same virtual camera.
    void BlendAgain() { blendAgain_ = true; }

    /// The camera shown (blended toward); null before the first live camera.
    VirtualCamera* liveCamera() const;
    bool IsBlending() const { return blending_; }
    float fieldOfView() const { return fieldOfView_; }
    /// Receives the field of view each frame instead of an ICameraLens on the object.
    std::function<void(float)> fieldOfViewSink;

    /// Shakes the view by a random offset of up to `strength` metres that fades out over `seconds` of
    /// game time; a new shake replaces the running one.
    void Shake(float seconds, float strength);
    bool IsShaking() const { return shakeTime_ > 0; }
    /// Eases the field of view to `fieldOfView` over `seconds` of game time and holds it there until the
    /// next zoom or the next change of live camera, which blends back to that camera's own lens.
    void Zoom(float fieldOfView, float seconds);
    bool IsZoomed() const { return zoomed_; }

    /// One step (the camera system calls it after LateUpdate).
    void Step(VirtualCamera* live, float gameDt, float realDt);

private:
    void Output(Vec3 position, Quat rotation, float fov);
    float ApplyZoom(float fov, float gameDt);
    Vec3 ShakeOffset(float gameDt);

    Ref<VirtualCamera> live_;
    bool blending_ = false;
    bool shown_ = false;  // some camera was live before
    bool blendAgain_ = false;
    float elapsed_ = 0;
    CameraBlend blend_;
    Vec3 fromPosition_{0.0f};
    Quat fromRotation_{1, 0, 0, 0};
    float fromFov_ = 60;
    float fieldOfView_ = 60;

    Vec3 shakeOffset_{0.0f};  // added to the last written position
    float shakeTime_ = 0;     // 0: no shake
    float shakeStrength_ = 0;
    float shakeElapsed_ = 0;
    bool shakeFresh_ = false;  // started this frame: its time counts from the next frame

    bool zoomed_ = false;
    float zoomFrom_ = 60;
    float zoomTo_ = 60;
    float zoomTime_ = 0;
    float zoomElapsed_ = 0;
    bool zoomFresh_ = false;
};

/// Per-engine registry of virtual cameras and blenders; runs in the CameraBlend phase.
class CameraSystem final : public EngineSystem {
public:
    explicit CameraSystem(Engine& engine);
    void Add(VirtualCamera& camera);
    void Add(CameraBlender& blender) { blenders_.emplace_back(&blender); }
    std::uint64_t NextActivation() { return ++activations_; }
    /// The active camera of highest priority, ties to the most recently activated; or null.
    VirtualCamera* LiveCamera() const;

private:
    void Step();
    Engine& engine_;
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBlender>> blenders_;
    std::uint64_t activations_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::BlendStyle, "easeInOut", "custom");
