// MainCameraController: switches the depth camera on when rescue mode starts.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class MainCameraController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> depthCamera;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Create() override;

    void ActiveDepthCamera();
};

}  // namespace game
