// BackGroundScroller: scrolls a background picture by moving its texture rectangle.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

namespace game {

class BackGroundScroller : public engine::Component {
public:
    engine::Ref<engine::RawImage> _img;
    float _x = 0;  // texture units per game second
    float _y = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

}  // namespace game
