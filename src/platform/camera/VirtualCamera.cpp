// VirtualCamera placement, and the camera system that picks the live camera each frame.
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

#include "platform/camera/CameraBlender.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// Places virtual cameras from their follow and look-at targets and picks the one that drives the
// blenders. Enabling a camera puts it on the system's list and stamps it with a new activation
// number. In the CameraBlend phase the system drops dead references, poses the active cameras,
// chooses the live one, and hands it to the active blenders with both game and real frame times.
void VirtualCamera::OnEnable() {
    CameraSystem& system = object().engine().System<CameraSystem>();
    system.Add(*this);
    activation_ = system.NextActivation();
}

void VirtualCamera::UpdatePose() {
    Transform& t = transform();
    if (followMode == FollowMode::Offset)
        if (SceneObject* target = follow.get())
            t.SetPosition(target->transform().position() + target->transform().rotation() * followOffset);
    if (SceneObject* target = lookAt.get()) {
        // Reads the position the follow step may just have set, so following has to come first. A
        // target within 1e-5 gives no usable direction, and the old rotation stays.
        const Vec3 direction = target->transform().position() + lookAtOffset - t.position();
        if (glm::length(direction) > 1e-5f) t.SetRotation(LookRotation(direction));
    }
}

CameraSystem::CameraSystem(Engine& engine) : engine_(engine) {
    engine_.OnPhase(FramePhase::CameraBlend, [this] { Step(); });
}

void CameraSystem::Add(VirtualCamera& camera) {
    for (const Ref<VirtualCamera>& c : cameras_)
        if (c.get() == &camera) return;
    cameras_.emplace_back(&camera);
}

VirtualCamera* CameraSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        VirtualCamera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Of two cameras at priority 10 the later activated wins, but one at 11 beats both
        // whatever its activation.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
            best = c;
    }
    return best;
}

void CameraSystem::Step() {
    std::erase_if(cameras_, [](const Ref<VirtualCamera>& c) { return c.get() == nullptr; });
    std::erase_if(blenders_, [](const Ref<CameraBlender>& b) { return b.get() == nullptr; });
    for (const Ref<VirtualCamera>& ref : cameras_)
        if (VirtualCamera* c = ref.get(); c && c->isActiveAndEnabled()) c->UpdatePose();
    VirtualCamera* live = LiveCamera();
    const float gameDt = static_cast<float>(engine_.time().deltaTime);
    const float realDt = static_cast<float>(engine_.time().unscaledDeltaTime);
    for (const Ref<CameraBlender>& ref : blenders_)
        if (CameraBlender* b = ref.get(); b && b->isActiveAndEnabled()) b->Step(live, gameDt, realDt);
}

}  // namespace engine
