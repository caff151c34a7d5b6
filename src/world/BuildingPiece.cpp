// BuildingPiece: scene lookups and pooled effects of the flying pieces.
#include "world/BuildingPiece.h"

#include "platform/random/Random.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Gives the derived pieces what their flight has in common: scene lookups, drawn start values, one
// frame of motion, and sounds and pooled effects that appear only at every so many destructions.
// FetchSceneParts and DrawStart prepare a piece, FlyFrame moves it and reports the end, and
// CountEffect decides whether a destruction gets its effect. The sound manager and the effect pool
// are looked up again on use while their references are empty.
void BuildingPiece::Methods(engine::MethodTable& m) {
    // The boss-fight piece's self-start is a delayed call by name.
    m("ActiveDestructive", &BuildingPiece::SetOff);
}

void BuildingPiece::FetchSceneParts() {
    smokePool = Singleton<SmokeExplosionEffectPool>::instance();
    soundBuilding = Singleton<BuildingDestructionSoundManager>::instance();
    meshFilter = GetComponent<engine::MeshFilter>();
    meshCollider = GetComponent<engine::MeshCollider>();
    engine::MeshFilter* filter = meshFilter.get();
    engine::MeshCollider* collider = meshCollider.get();
    // From here the drawn mesh is copied into the collider, so both have the same shape. If a part
    // is missing, the collider keeps what it has; the singletons above are already fetched.
    if (!filter || !collider || !filter->GetMesh()) return;
    const engine::Mesh& mesh = *filter->GetMesh();
    std::vector<engine::Vec3> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const engine::Vertex& vertex : mesh.vertices) vertices.push_back(vertex.position);
    collider->SetMesh(std::move(vertices), std::vector<int>(mesh.indices.begin(), mesh.indices.end()));
}

BuildingDestructionSoundManager* BuildingPiece::Sounds() {
    if (!soundBuilding) soundBuilding = Singleton<BuildingDestructionSoundManager>::instance();
    return soundBuilding.get();
}

// The time is read after Advance, so the placement uses the updated value. The piece is still
// placed on the frame that ends the flight, before the caller acts on the result.
bool BuildingPiece::FlyFrame(bool side) {
    const bool ended = Advance();
    const float t = elapsedTime;
    PlaceAt(t, -VelocityAt(t) * t * randomRotateSpeed, side);
    return ended;
}

engine::Ref<engine::SceneObject> BuildingPiece::CountEffect(int& counter, const EffectRule& rule,
                                                            const engine::Ref<engine::SceneObject>& last) {
    // With after at 60, calls 1 to 60 only raise the counter and return the old effect; call 61
    // passes and starts the count again. An after of 0 lets every call pass.
    if (++counter <= rule.after) return last;
    if (rule.sound)
        if (BuildingDestructionSoundManager* sounds = Sounds()) (sounds->*rule.sound)();
    counter = 0;
    // The result is null when the pool has nothing to give, and since the counter is already
    // reset, the next try waits a full round.
    return PlaceEffect(rule.kind, rule.scale);
}

void BuildingPiece::DrawStart(const StartDraw& draw) {
    initialVelocity = static_cast<float>(engine::Random::Range(draw.velocity[0], draw.velocity[1]));
    initialVelocityForward = static_cast<float>(engine::Random::Range(draw.forward[0], draw.forward[1]));
    randomRotateSpeed = static_cast<float>(engine::Random::Range(draw.spin[0], draw.spin[1]));
    gravity = draw.gravity;
}

engine::SceneObject* BuildingPiece::PlaceEffect(int kind, float scale) {
    if (!smokePool) smokePool = Singleton<SmokeExplosionEffectPool>::instance();
    SmokeExplosionEffectPool* pool = smokePool.get();
    engine::SceneObject* effect = pool ? pool->GetPooledObjects(kind) : nullptr;
    if (!effect) return nullptr;
    effect->transform().SetPosition(transform().position());
    // A scale of 0 keeps the size the pooled object already has.
    if (scale > 0) effect->transform().SetLocalScale(engine::Vec3(scale));
    // Switched on last, so the effect does not show at its previous place or size.
    effect->SetActive(true);
    return effect;
}

}  // namespace game
