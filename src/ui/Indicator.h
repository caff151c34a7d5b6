// Indicator: a looping pulse on a button or marker, from scale 1 to 1.1 every 2 s along a curve.
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/scene/Component.h"

namespace game {

class Indicator : public engine::Component {
public:
    engine::AnimationCurve curve;

    void Fields(engine::FieldVisitor& v) override { v("curve", curve); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
