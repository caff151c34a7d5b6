// CameraBlender: cuts and blends of position, rotation and field of view toward the live camera.
#include "platform/camera/CameraBlender.h"

#include <algorithm>

#include "platform/camera/CameraLens.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void CameraBlender::Create() {
    object().engine().System<CameraSystem>().Add(*this);
    if (auto* lens = GetComponent<ICameraLens>()) fieldOfView_ = lens->LensFieldOfView();
}

void CameraBlender::SetDefaultBlendCurve(AnimationCurve curve, float time) {
    defaultBlend.style = BlendStyle::Custom;
    defaultBlend.curve = std::move(curve);
    defaultBlend.time = time;
}

VirtualCamera* CameraBlender::liveCamera() const {
    return live_.get();
}

void CameraBlender::Step(VirtualCamera* live, float gameDt, float realDt) {
    VirtualCamera* current = live_.get();
    const bool again = blendAgain_ && live && live == current;
    blendAgain_ = false;
    if ((live != current || again) && live) {
        if (!shown_) {
            blending_ = false;  // the first shot is a cut
        } else {
            // A change, also during a blend, starts from what the screen shows now.
            // The shake rides on top and carries on, so the blend starts from the unshaken pose.
            fromPosition_ = transform().position() - shakeOffset_;
            fromRotation_ = transform().rotation();
            fromFov_ = fieldOfView_;
            blend_ = defaultBlend;
            elapsed_ = 0;
            blending_ = blend_.time > 0;
        }
        zoomed_ = false;  // the new shot shows its own lens
        shown_ = true;
    } else if (blending_) {
        elapsed_ += realTime ? realDt : gameDt;
    }
    live_ = live;
    if (!live) return;

    const Vec3 position = live->transform().position();
    const Quat rotation = live->transform().rotation();
    const float fov = live->fieldOfView;
    if (!blending_ || elapsed_ >= blend_.time) {
        blending_ = false;
        Output(position + ShakeOffset(gameDt), rotation, ApplyZoom(fov, gameDt));
        return;
    }
    const float t = std::clamp(elapsed_ / blend_.time, 0.0f, 1.0f);
    const float w = blend_.style == BlendStyle::Custom && !blend_.curve.empty() ? blend_.curve.Evaluate(t)
                                                                                : t * t * (3 - 2 * t);
    Output(fromPosition_ + (position - fromPosition_) * w + ShakeOffset(gameDt),
           Slerp(fromRotation_, rotation, w), ApplyZoom(fromFov_ + (fov - fromFov_) * w, gameDt));
}

void CameraBlender::Shake(float seconds, float strength) {
    if (seconds <= 0 || strength <= 0) return;
    shakeTime_ = seconds;
    shakeStrength_ = strength;
    shakeElapsed_ = 0;
    shakeFresh_ = true;
}

void CameraBlender::Zoom(float fieldOfView, float seconds) {
    zoomFrom_ = fieldOfView_;  // from what the screen shows now, also mid-zoom
    zoomTo_ = fieldOfView;
    zoomTime_ = std::max(seconds, 0.0f);
    zoomElapsed_ = 0;
    zoomFresh_ = true;
    zoomed_ = true;
}

float CameraBlender::ApplyZoom(float fov, float gameDt) {
    if (!zoomed_) return fov;
    if (!zoomFresh_) zoomElapsed_ += gameDt;
    zoomFresh_ = false;
    if (zoomElapsed_ >= zoomTime_) return zoomTo_;
    const float t = zoomElapsed_ / zoomTime_;
    return zoomFrom_ + (zoomTo_ - zoomFrom_) * (t * t * (3 - 2 * t));
}

Vec3 CameraBlender::ShakeOffset(float gameDt) {
    if (shakeTime_ <= 0) return shakeOffset_ = Vec3(0.0f);
    if (!shakeFresh_) shakeElapsed_ += gameDt;
    if (shakeElapsed_ >= shakeTime_) {
        shakeTime_ = 0;
        return shakeOffset_ = Vec3(0.0f);
    }
    // A paused game holds the shaken frame instead of jittering in place.
    if (shakeFresh_ || gameDt > 0) {
        const float fade = 1.0f - shakeElapsed_ / shakeTime_;
        shakeOffset_ = Random::InsideUnitSphere() * (shakeStrength_ * fade);
    }
    shakeFresh_ = false;
    return shakeOffset_;
}

void CameraBlender::Output(Vec3 position, Quat rotation, float fov) {
    transform().SetPositionAndRotation(position, rotation);
    fieldOfView_ = fov;
    if (fieldOfViewSink)
        fieldOfViewSink(fov);
    else if (auto* lens = GetComponent<ICameraLens>())
        lens->SetLensFieldOfView(fov);
}

}  // namespace engine
