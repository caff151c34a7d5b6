// PlayerController: the in-level shooter; its object's position is the player's position.
#pragma once

#include <string_view>

#include "core/Singleton.h"
#include "platform/math/Types.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace engine {
class Animator;
class Camera;
class EffectSequence;
}  // namespace engine

namespace game {

class PlayerController : public Singleton<PlayerController> {
public:
    static constexpr float kAimRayLength = 1000.0f;
    static constexpr float kIdleDelay = 2.0f;

    /// The equipped gun fires through this: called with the aim point minus the fire point.
    engine::Signal<engine::Vec3> onGunFire;
    float gunFireRate = 0.15f;
    engine::Ref<engine::EffectSequence> shoot_FB;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> firePoint;
    float rotationSpeed = 10.0f;
    bool resetTargetObject = false;
    bool startCount = false;
    engine::Vec3 targetDirection{0.0f};  // the aim point, a world position
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> ThirdPersonShoot_Camera;
    float timerForResetTarget = 0;
    bool canShoot = false;
    bool isFirstShot = false;
    bool startCountFirstShot = false;
    float timer2 = 0;
    /// Set once the level is won or lost: nothing can revive shooting after that.
    bool levelEnded = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void Update() override;

    /// Cross-fades the figure to a named state of the in-level table; unknown names do nothing.
    void ChangeState(std::string animName);
    void PlayShootFB();
    void ChangePlayerShootingState();
    void StopPlayerShooting();
    /// Casts the aim ray of a tap at a screen point; stores and returns the aim point.
    engine::Vec3 GunRayCastShoot(engine::Vec2 screenPoint);

private:
    void MoveTargetToward(engine::Vec3 point, float fraction);
};

/// The normalised transition of a state in a table, or a negative value for a name not in it.
struct AnimStateRow {
    std::string_view name;
    float transition;
};
/// Looks a name up: the row, or null. "MachineGunFire" rows carry a negative transition (a trigger).
const AnimStateRow* FindAnimState(const AnimStateRow* table, std::size_t count, std::string_view name);
/// Applies a row to an animator: the trigger row sets the trigger, the others cross-fade.
void ApplyAnimState(engine::Animator& animator, const AnimStateRow& row);

}  // namespace game
