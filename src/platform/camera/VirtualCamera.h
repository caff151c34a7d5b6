// VirtualCamera: a candidate shot for the main camera (priority, follow and look-at targets, lens);
// the camera system orders the active ones by priority and recency.
#pragma once

#include <cstdint>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

enum class FollowMode { None, Offset };

class VirtualCamera : public Component {
public:
    int priority = 10;
    FollowMode followMode = FollowMode::None;  // None: the transform decides
    Ref<SceneObject> follow;
    Vec3 followOffset{0.0f};  // in the follow target's frame
    Ref<SceneObject> lookAt;
    Vec3 lookAtOffset{0.0f};  // world offset from the look-at target
    float fieldOfView = 60;

    void Fields(FieldVisitor& v) override {
        v("priority", priority);
        v("followMode", followMode);
        v("follow", follow);
        v("followOffset", followOffset);
        v("lookAt", lookAt);
        v("lookAtOffset", lookAtOffset);
        v("fieldOfView", fieldOfView, kFieldOfViewRange);
    }
    void OnEnable() override;

    void SetPriority(int value) { priority = value; }
    void SetFollow(SceneObject* target) { follow = target; }
    void SetLookAt(SceneObject* target) { lookAt = target; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    /// Order of the last activation (later is larger); ties in priority go to the larger.
    std::uint64_t activationOrder() const { return activation_; }
    /// Places the camera after its targets moved: follow offset first, then the look-at turn.
    void UpdatePose();

private:
    std::uint64_t activation_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FollowMode, "none", "offset");
