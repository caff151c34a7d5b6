// ScreenFootprint: where a model's meshes land on screen, for tests of what a view lets a player see.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace test {

/// The screen rectangle one mesh's bounds cover and the nearest depth of those bounds.
struct ScreenBox {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};
    float nearest = 0;

    bool Contains(engine::Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// One box per shown mesh under `root` (inactive parts are skipped); a box is the rectangle around
/// the projected corners of the mesh's bounds, so it over-covers a little but never under-covers.
inline std::vector<ScreenBox> MeshFootprints(const engine::Camera& camera, engine::SceneObject& root) {
    std::vector<ScreenBox> boxes;
    std::vector<engine::Transform*> open{&root.transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (!t->object().activeInHierarchy()) continue;
        for (engine::Transform* child : t->children()) open.push_back(child);
        auto* filter = t->object().GetComponent<engine::MeshFilter>();
        if (!filter || !filter->GetMesh() || !t->object().GetComponent<engine::MeshRenderer>()) continue;
        const engine::Vec3 lo = filter->GetMesh()->BoundsMin();
        const engine::Vec3 hi = filter->GetMesh()->BoundsMax();
        ScreenBox box{engine::Vec2(1e9f), engine::Vec2(-1e9f), 1e9f};
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                                     (corner & 4) ? hi.z : lo.z);
            const engine::Vec3 s = camera.WorldToScreenPoint(t->TransformPoint(local));
            box.min = glm::min(box.min, engine::Vec2(s));
            box.max = glm::max(box.max, engine::Vec2(s));
            box.nearest = std::min(box.nearest, s.z);
        }
        boxes.push_back(box);
    }
    return boxes;
}

/// The direct child of `parent` with the name, or null.
inline engine::SceneObject* ChildNamed(engine::SceneObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->object().name() == name) return &child->object();
    return nullptr;
}

/// Whether a mesh under `root` may hide the world point: it covers the point's screen position and
/// some of it lies nearer the camera.
inline bool MayHide(const engine::Camera& camera, engine::SceneObject& root, engine::Vec3 world) {
    const engine::Vec3 s = camera.WorldToScreenPoint(world);
    for (const ScreenBox& box : MeshFootprints(camera, root))
        if (box.Contains(engine::Vec2(s)) && box.nearest < s.z) return true;
    return false;
}

}  // namespace test
