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
    /// Takes an effect of `kind` from the pool, puts it at the piece (uniform `scale` when above 0)
    /// and switches it on; null when the pool gives none.
    engine::SceneObject* PlaceEffect(int kind, float scale);
};

}  // namespace game
