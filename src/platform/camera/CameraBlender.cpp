// CameraBlender: cuts and blends of position, rotation and field of view toward the live camera.
#include "platform/camera/CameraBlender.h"

#include <algorithm>

#include "platform/camera/CameraLens.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/math/Math.h"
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
    if (live != current && live) {
        if (!shown_) {
            blending_ = false;  // the first shot is a cut
        } else {
            // A change, also during a blend, starts from what the screen shows now.
            fromPosition_ = transform().position();
            fromRotation_ = transform().rotation();
            fromFov_ = fieldOfView_;
            blend_ = defaultBlend;
            elapsed_ = 0;
            blending_ = blend_.time > 0;
        }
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
        Output(position, rotation, fov);
        return;
    }
    const float t = std::clamp(elapsed_ / blend_.time, 0.0f, 1.0f);
    const float w = blend_.style == BlendStyle::Custom && !blend_.curve.empty() ? blend_.curve.Evaluate(t)
                                                                                : t * t * (3 - 2 * t);
    Output(fromPosition_ + (position - fromPosition_) * w, Slerp(fromRotation_, rotation, w),
           fromFov_ + (fov - fromFov_) * w);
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
