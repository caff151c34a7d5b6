// ProgressBar: a value between a minimum and a maximum shown as the fill of a bar.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"

namespace engine {

class UiImage;

class ProgressBar : public Graphic {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    /// When set, the bar drives this image's fill amount and draws nothing itself.
    Ref<UiImage> fillImage;
    /// The filled part when the bar draws itself; `colour` is the track.
    Color fillColour = Color::kGreen;

    void Fields(FieldVisitor& v) override;
    void Methods(MethodTable& m) override;
    void Create() override { SetValue(value); }
    void Draw(UiDrawContext& context) const override;

    /// Clamps into min..max and updates the fill image.
    void SetValue(float v);
    void SetRange(float min, float max);
    /// 0..1 along the bar.
    float normalizedValue() const;
};

}  // namespace engine
