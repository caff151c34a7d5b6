// SkinMeshChange: rebinds a skinned mesh to another skeleton, bone by bone name.
#include "world/SkinMeshChange.h"

#include "platform/scene/SceneObject.h"

namespace game {

void SkinMeshChange::Fields(engine::FieldVisitor& v) {
    v("a", a);
    v("b", b);
}

void SkinMeshChange::Start() {
    engine::SkinnedMeshRenderer* target = a.get();
    engine::SkinnedMeshRenderer* skeleton = b.get();
    if (!target || !skeleton) return;
    std::vector<engine::Ref<engine::SceneObject>> rebound;
    rebound.reserve(target->bones.size());
    for (const auto& bone : target->bones) {
        engine::Ref<engine::SceneObject> match;
        if (bone) {
            for (const auto& candidate : skeleton->bones) {
                if (candidate && candidate->name() == bone->name()) {
                    match = candidate;
                    break;
                }
            }
        }
        rebound.push_back(match);  // a bone the other skeleton lacks stays an empty entry
    }
    target->bones = std::move(rebound);
    if (!target->bones.empty()) target->rootBone = target->bones.front();
}

}  // namespace game
