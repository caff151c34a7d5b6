// FreezeMeshEffect: the boss freeze's ice, laid over each mesh of a target as a slightly larger copy
// that rides on that part, so it hugs the body in whatever pose the freeze caught.
#pragma once

#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace game {

class FreezeMeshEffect : public engine::Component {
public:
    engine::AssetRef<engine::Material> material;
    /// How far the ice stands off each mesh, as a scale factor.
    float thickness = 1.08f;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override { ShowCovers(true); }
    void OnDisable() override { ShowCovers(false); }
    void OnDestroy() override;

    /// Lays the ice over every mesh under `target` (once; a later call changes nothing).
    void Cover(engine::SceneObject& target);
    const std::vector<engine::Ref<engine::SceneObject>>& covers() const { return covers_; }

private:
    void ShowCovers(bool shown);
    std::vector<engine::Ref<engine::SceneObject>> covers_;
};

}  // namespace game
