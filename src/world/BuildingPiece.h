// BuildingPiece: what the three kinds of flying building piece share: the scene's smoke pool and
// sound manager, the collider built from the piece's own mesh, and placing a pooled effect.
#pragma once

#include "core/HitInterfaces.h"
#include "core/PurposePools.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Ref.h"
#include "world/BuildingDestructionSoundManager.h"
#include "world/ScriptedFlight.h"

namespace game {

class BuildingPiece : public ScriptedFlight, public IDestructable {
public:
    /// One kind of thinned effect: past `after` counted set-offs the sound plays (when given), the
    /// pooled effect of `kind` appears at `scale` (0: unchanged) and the count restarts.
    struct EffectRule {
        int kind;
        int after;
        float scale;
        void (BuildingDestructionSoundManager::*sound)();
    };
    /// Whole-number start values, each drawn from [low, high).
    struct StartDraw {
        int velocity[2], forward[2], spin[2];
        float gravity;
    };

    engine::Ref<SmokeExplosionEffectPool> smokePool;
    engine::Ref<BuildingDestructionSoundManager> soundBuilding;
    engine::Ref<engine::SceneObject> smoke, explosion;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;

    void Methods(engine::MethodTable& m) override;

protected:
    // Bound as "ActiveDestructive", so content and delayed calls can set the piece off.
    void SetOff() { ActiveDestructive(); }
    /// First frame: the pool, the sounds and the collider's mesh.
    void FetchSceneParts();
    BuildingDestructionSoundManager* Sounds();
    /// One frame of flight with spin −v·t·S (and the side term when `side`); true once it has ended.
    bool FlyFrame(bool side);
    /// Counts one set-off on `counter` and makes the effect when it is due; the effect placed, or the
    /// slot's last one when none is due.
    engine::Ref<engine::SceneObject> CountEffect(int& counter, const EffectRule& rule,
                                                 const engine::Ref<engine::SceneObject>& last);
    /// V, F, S and g for the first frame.
    void DrawStart(const StartDraw& draw);
    /// Takes an effect of `kind` from the pool, puts it at the piece (uniform `scale` when above 0)
    /// and switches it on; null when the pool gives none.
    engine::SceneObject* PlaceEffect(int kind, float scale);
};

}  // namespace game
