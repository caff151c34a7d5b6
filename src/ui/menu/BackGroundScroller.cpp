// BackGroundScroller: the rectangle moves, its size stays.
#include "ui/menu/BackGroundScroller.h"

#include "platform/time/Time.h"

namespace game {

// Shifts the picture's texture rectangle each frame by speed times frame time, so the distance
// covered per second does not depend on the frame rate.
void BackGroundScroller::Fields(engine::FieldVisitor& v) {
    v("_img", _img);
    v("_x", _x);
    v("_y", _y);
}

void BackGroundScroller::Update() {
    engine::RawImage* image = _img.get();
    if (!image) return;
    const float delta = engine::Time::deltaTime();
    image->uvRect.x += _x * delta;
    image->uvRect.y += _y * delta;
}

}  // namespace game
