// NavigationTest: a developer check of the navigation mesh: B rebuilds it, a right click sends the
// agent to the clicked point.
#pragma once

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class NavigationTest : public engine::Component {
public:
    engine::Ref<engine::NavSurface> surface;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Camera> cam;
    engine::Vec3 targetPosition{0.0f};
    bool start = false;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

}  // namespace game
