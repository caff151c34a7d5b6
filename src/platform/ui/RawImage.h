// RawImage: a texture (render textures included) shown through a UV rectangle.
#pragma once

#include <memory>

#include "platform/math/Rect.h"
#include "platform/render/Texture.h"
#include "platform/scene/DataAsset.h"
#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    AssetRef<Texture> texture;
    /// x, y, width, height in texture units; scrolling it moves the picture.
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Fields(FieldVisitor& v) override;
    void Draw(UiDrawContext& context) const override;

    Rect uv() const { return {uvRect.x, uvRect.y, uvRect.z, uvRect.w}; }
    void SetUv(const Rect& r) { uvRect = {r.x, r.y, r.width, r.height}; }
    void SetTexture(std::shared_ptr<Texture> t) { texture = AssetRef<Texture>(std::move(t)); }
};

}  // namespace engine
