// The strike boosters: bomber strike, bazooka, laser beam, bullet volley and nuclear bomb. Each runs
// its sequence once when its activation object is switched on and then switches that object off.
#pragma once

#include <vector>

#include "boss/BossBehavior.h"
#include "core/ObjectPoolingManager.h"
#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"
#include "player/PlayerController.h"

namespace game {

/// The scene singletons every strike keeps, fetched on activation.
class StrikeBooster : public engine::Component {
public:
    engine::Ref<ObjectPoolingManager> pool;
    engine::Ref<BossBehavior> bossBehavior;
    engine::Ref<PlayerController> playerController;
    float damageDivision = 1;

protected:
    /// Fetches the singletons; false (and the object switched off) when the level has no boss or player.
    bool FetchScene();
    void ChangePlayerState(const char* state);
    engine::Vec3 PlayerPosition() const;
    static void PlayIfSet(const engine::Ref<engine::EffectSequence>& effect) {
        if (engine::EffectSequence* fb = effect.get()) fb->Play();
    }
};

class BoosterB52 : public StrikeBooster {
public:
    engine::TemplateRef b52Template;
    int B52_Quantity = 1;
    engine::Ref<engine::EffectSequence> B52Launcher_FB;
    engine::Quat bulletRotation{1, 0, 0, 0};
    engine::Vec3 randomTargetPos{0.0f};
    engine::Vec3 playerPos{0.0f};
    engine::Vec3 bossPos{0.0f};

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

class BoosterBazooka : public StrikeBooster {
public:
    engine::Ref<engine::SceneObject> bazookaGun;
    engine::TemplateRef bazookaTemplate;
    int Bazooka_Quantity = 1;
    engine::Ref<engine::EffectSequence> BazookaLauncher_FB;
    /// Launch point; the player's own fire point when unset.
    engine::Ref<engine::SceneObject> firePoint;
    engine::Quat bulletRotation{1, 0, 0, 0};
    engine::Vec3 targetDirection{0.0f};

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    engine::Routine Sequence();
    void HoldBazooka();
    engine::Vec3 FirePosition() const;
};

class BoosterLazerBeam : public StrikeBooster {
public:
    engine::TemplateRef lazerTemplate;
    int LazerBeam_Quantity = 1;
    engine::Ref<engine::EffectSequence> LazerBeamLauncher_FB;
    engine::TemplateRef warningObject;
    engine::TemplateRef LazerHitEffect_Normal;
    engine::TemplateRef LazerHitEffect_Enhanced;
    engine::Quat bulletRotation{1, 0, 0, 0};
    engine::Vec3 randomTargetPos{0.0f};
    engine::Ref<engine::SceneObject> local_WarningObj;
    engine::Vec3 bossPos{0.0f};
    engine::Ref<engine::SceneObject> lightEffect;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    engine::Routine Sequence();
    /// One beam at `position`, aimed at a random point near the boss; null when the pools gave none.
    engine::SceneObject* PlaceBeam(engine::Vec3 position);
};

class BoosterBulletHell : public StrikeBooster {
public:
    int bulletQuantity = 10;
    engine::TemplateRef bulletTemplate;
    engine::Ref<engine::EffectSequence> Launcher_FB;
    engine::Vec3 offSetPos_calculated{0.0f};
    std::vector<engine::Vec3> sniperPos;
    float waitTime = 0.2f;
    int interval = 0;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    engine::Routine Sequence();
};

class BoosterNuclearBomb : public StrikeBooster {
public:
    engine::TemplateRef bombTemplate;
    engine::Ref<engine::EffectSequence> Launcher_FB;
    engine::Quat bulletRotation{1, 0, 0, 0};
    engine::Vec3 targetDirection{0.0f};

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

}  // namespace game
