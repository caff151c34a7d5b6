// UiImage (content type "Image"): a coloured rectangle, rounded or textured, optionally filled part
// way horizontally, vertically or radially.
#pragma once

#include <memory>

#include "platform/render/Texture.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class UiImage : public Graphic {
public:
    AssetRef<Texture> texture;
    float cornerRadius = 0.0f;  // canvas units
    FillMethod fillMethod = FillMethod::None;
    /// 0..1, the part shown when a fill method is set.
    float fillAmount = 1.0f;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Fields(FieldVisitor& v) override;
    void Methods(MethodTable& m) override;
    void Draw(UiDrawContext& context) const override;

    void SetFillAmount(float amount);
    void SetColour(Color c) { colour = c; }
    void SetTexture(std::shared_ptr<Texture> t) { texture = AssetRef<Texture>(std::move(t)); }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FillMethod, "None", "Horizontal", "Vertical", "Radial360");
