// HelicopterPathPointAsigner: the level's loop of path points, handed to the helicopter when enabled.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace game {

class HelicopterController;

class HelicopterPathPointAsigner : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> pathPoints;
    engine::Ref<HelicopterController> helicopterController;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void OnEnable() override;

    /// Hands this path to the stored helicopter again.
    void AsignPathPoint();
};

}  // namespace game
