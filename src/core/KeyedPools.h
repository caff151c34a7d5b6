// The keyed pools scene data may place: an audio-source pool and pools keyed by kinds of bullets,
// effects, enemy bullets and enemies. Copies are children of the pool, made switched off, and free
// while inactive.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/PooledList.h"
#include "core/Singleton.h"
#include "platform/scene/Fields.h"

namespace game {

struct EnumforPlayerBullet {
    enum class ObjectList {
        Player_Bullet_Normal,
        Player_Rocket_Normal,
        Player_Grenade_Normal,
        Rifle_Man_Bullet,
        Explosive_Expert_Rocket,
        Grenadier_Grenade,
        AirStrike_Plane,
        AirStrike_Info_Bomb,
        AirStrike_Rocket,
        Player_Slow_Bullet,
        Player_Burn_Bullet,
        Player_Poision_Bullet,
    };
};

struct EnumforPooling {
    enum class ObjectList {
        MachineGunEffect,
        RocketExplode,
        GunSmoke,
        EnemyBulletFire,
        EnemyBombExplode,
        EnemyTankFire,
        EnemyDestroy,
        HeavyEnemyDestroy,
        BuidlingDestroy,
        SuicideCarExplode,
        EnemyHit,
        HeavyEnemyHit,
        EnvironmentHit,
        BonusHit,
        BonusDestroy,
        MachineGunAmmoCasting,
        RocketFire,
        RocketFollow,
        playerGrenade_Explode,
        explosive_Expert_Explode_Effect,
        explosive_Expert_Fire_Effect,
        rifleMan_Hit_Effect,
        rifleMan_Fire,
        Rocket_Trail_Effect,
        AirStrike_Rocket_Explode_Effect,
        RockHitEffect,
        PlayerSlowBullet_HitEffect,
        PlayerBurnBullet_HitEffect,
        PlayerPoisionBullet_HitEffect,
    };
};

struct EnumForEnemyBullet {
    enum class ObjectList { TroopEnemyBullet, TankEnemyBullet, DroneEnemyBullet };
};

struct EnumForEnemyType {
    enum class ObjectList {
        TroopEnemy,
        ShieldEnemy,
        BombEnemy,
        DroneEnemy,
        TankEnemy,
        SuicideCarEnemy,
        TankEnemyAirMission,
        ParachuteTroop,
        TankBoss,
        PlaneEnemy,
    };
};

/// The copies of each kind of a keyed pool, in the order they were made.
template <class Kind>
class KeyedPoolLists {
public:
    /// Makes `amount` switched-off copies of `templ` for `kind`; the kind's first template is the one it
    /// grows with. An entry without a template makes nothing and is reported.
    void Add(engine::Component& pool, Kind kind, const engine::TemplateRef& templ, int amount);
    /// The first switched-off copy of the kind, else one new switched-off copy; null for a kind
    /// without copies.
    engine::SceneObject* Get(engine::Component& pool, Kind kind);
    const PooledList* Find(Kind kind) const;

private:
    std::map<Kind, PooledList> lists_;
};

class AudioSourcePooling : public Singleton<AudioSourcePooling> {
public:
    engine::TemplateRef audioSourceTemplate;
    int audioSourcePoolAmount = 2;
    PooledList audioSourcePool;

    void Fields(engine::FieldVisitor& v) override;
    void Create() override;
    /// The first switched-off copy, else the first of a new batch.
    engine::SceneObject* GetPooledAudioSource() { return audioSourcePool.Get(*this, audioSourcePoolAmount); }
};

class BulletPooling : public Singleton<BulletPooling> {
public:
    static constexpr int kKinds = 10;  // the kinds with a list: up to the slow bullets
    // Batch per kind, in the kinds' order.
    static constexpr std::array<int, kKinds> kBatch{10, 1, 3, 2, 1, 1, 2, 2, 5, 10};

    std::vector<engine::TemplateRef> bulletTemplates;  // one per kind, in the kinds' order
    std::array<PooledList, kKinds> bulletLists;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;
    /// The first copy of the kind not active in the hierarchy; when all are busy the normal bullets,
    /// the rockets and the slow bullets grow by a batch, the other kinds give nothing.
    engine::SceneObject* GetPooledBullet(int index);

private:
    static bool Grows(int index);
};

struct EffectInfo {
    EnumforPooling::ObjectList effectType = EnumforPooling::ObjectList::MachineGunEffect;
    engine::TemplateRef effectTemplate;
    int effectAmount = 0;
    void Fields(engine::FieldVisitor& v);
};

class EffectPool : public Singleton<EffectPool> {
public:
    std::vector<EffectInfo> effectInfos;
    KeyedPoolLists<EnumforPooling::ObjectList> effects;

    void Fields(engine::FieldVisitor& v) override { v("effectInfos", effectInfos); }
    void Start() override;
    engine::SceneObject* GetEffectPool(EnumforPooling::ObjectList effectType) {
        return effects.Get(*this, effectType);
    }
};

struct EnemyBulletInfo {
    EnumForEnemyBullet::ObjectList enemyBulletType = EnumForEnemyBullet::ObjectList::TroopEnemyBullet;
    engine::TemplateRef bulletTemplate;
    int bulletAmount = 0;
    void Fields(engine::FieldVisitor& v);
};

class EnemyBulletPool : public Singleton<EnemyBulletPool> {
public:
    std::vector<EnemyBulletInfo> bulletInfos;
    KeyedPoolLists<EnumForEnemyBullet::ObjectList> bullets;

    void Fields(engine::FieldVisitor& v) override { v("bulletInfos", bulletInfos); }
    void Start() override;
    engine::SceneObject* GetEnemyBulletPool(EnumForEnemyBullet::ObjectList type) {
        return bullets.Get(*this, type);
    }
};

struct EnemyInfo {
    EnumForEnemyType::ObjectList enemyType = EnumForEnemyType::ObjectList::TroopEnemy;
    engine::TemplateRef enemyTemplate;
    int enemyAmount = 0;
    void Fields(engine::FieldVisitor& v);
};

class EnemyPool : public Singleton<EnemyPool> {
public:
    std::vector<EnemyInfo> enemyInfos;
    KeyedPoolLists<EnumForEnemyType::ObjectList> enemies;

    void Fields(engine::FieldVisitor& v) override { v("enemyInfos", enemyInfos); }
    void Start() override;
    engine::SceneObject* GetEnemyPool(EnumForEnemyType::ObjectList type) { return enemies.Get(*this, type); }
};

}  // namespace game

ENGINE_ENUM_NAMES(game::EnumforPlayerBullet::ObjectList, "Player_Bullet_Normal", "Player_Rocket_Normal",
                  "Player_Grenade_Normal", "Rifle_Man_Bullet", "Explosive_Expert_Rocket", "Grenadier_Grenade",
                  "AirStrike_Plane", "AirStrike_Info_Bomb", "AirStrike_Rocket", "Player_Slow_Bullet",
                  "Player_Burn_Bullet", "Player_Poision_Bullet");
ENGINE_ENUM_NAMES(game::EnumforPooling::ObjectList, "MachineGunEffect", "RocketExplode", "GunSmoke",
                  "EnemyBulletFire", "EnemyBombExplode", "EnemyTankFire", "EnemyDestroy", "HeavyEnemyDestroy",
                  "BuidlingDestroy", "SuicideCarExplode", "EnemyHit", "HeavyEnemyHit", "EnvironmentHit",
                  "BonusHit", "BonusDestroy", "MachineGunAmmoCasting", "RocketFire", "RocketFollow",
                  "playerGrenade_Explode", "explosive_Expert_Explode_Effect", "explosive_Expert_Fire_Effect",
                  "rifleMan_Hit_Effect", "rifleMan_Fire", "Rocket_Trail_Effect",
                  "AirStrike_Rocket_Explode_Effect", "RockHitEffect", "PlayerSlowBullet_HitEffect",
                  "PlayerBurnBullet_HitEffect", "PlayerPoisionBullet_HitEffect");
ENGINE_ENUM_NAMES(game::EnumForEnemyBullet::ObjectList, "TroopEnemyBullet", "TankEnemyBullet",
                  "DroneEnemyBullet");
ENGINE_ENUM_NAMES(game::EnumForEnemyType::ObjectList, "TroopEnemy", "ShieldEnemy", "BombEnemy", "DroneEnemy",
                  "TankEnemy", "SuicideCarEnemy", "TankEnemyAirMission", "ParachuteTroop", "TankBoss",
                  "PlaneEnemy");
