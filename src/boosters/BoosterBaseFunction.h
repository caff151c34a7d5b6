// The older launchers: a bomber run and a bazooka shot aimed by their caller, fed from the booster
// bullet lists. No level calls them; the slot bar's activation objects replaced them.
#pragma once

#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Types.h"
#include "platform/scene/Template.h"

namespace game {

class BoosterBaseFunction : public Singleton<BoosterBaseFunction> {
public:
    virtual void Shoot(engine::Vec3 /*direction*/, engine::Vec3 /*hitPos*/) {}
};

class B52Launcher : public BoosterBaseFunction {
public:
    static constexpr int kBombs = 6;
    static constexpr float kBombSpeed = 80;

    engine::Ref<engine::EffectSequence> B52Launcher_FB;
    engine::TemplateRef warningObject;
    engine::TemplateRef light_Pointing;

    void Fields(engine::FieldVisitor& v) override;
    void Shoot(engine::Vec3 direction, engine::Vec3 hitPos) override;
};

class BazookaLauncher : public BoosterBaseFunction {
public:
    static constexpr float kRocketSpeed = 100;

    engine::Ref<engine::EffectSequence> BazookaLauncher_FB;
    engine::Ref<engine::SceneObject> firePoint;

    void Fields(engine::FieldVisitor& v) override;
    void Shoot(engine::Vec3 direction, engine::Vec3 hitPos) override;
};

}  // namespace game
