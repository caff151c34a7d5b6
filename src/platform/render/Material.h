// Material: how a renderer's surface looks (shader, colour, emission, textures, transparency).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"
#include "platform/scene/DataAsset.h"

namespace engine {

/// The shading programs materials choose from.
enum class ShaderKind {
    Lit,    // one directional light plus ambient, with fog
    Unlit,  // colour and texture only, with fog
    Sky,    // vertical gradient over the whole background (sky materials)
    Depth,  // linear eye depth in red, the depth camera's replacement
};

/// {"type": "Material", "fields": {"shader": "lit", "color": "#FF8040", "emission": [0, 0, 0],
///  "texture": {"asset": "textures/grid"}, "transparent": false, "globalColor": "_BuildingColor"}}.
/// Sky materials use "color" as the zenith, "horizonColor" and "groundColor".
class Material : public DataAsset {
public:
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::kWhite;
    Color emission = Color::kBlack;
    AssetRef<Texture> texture;
    /// Blended over the opaque scene, drawn back to front; also on when color.a < 1.
    bool transparent = false;
    /// Name of a global shader colour multiplied into the colour (e.g. a shared building tint).
    std::string globalColor;
    Color horizonColor{0.8f, 0.85f, 0.9f, 1.0f};
    Color groundColor{0.35f, 0.35f, 0.35f, 1.0f};

    void Fields(FieldVisitor& v) override;

    /// Extra named textures (e.g. a depth texture a water shader samples).
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    /// A copy that code can change without touching the shared asset.
    std::shared_ptr<Material> Clone() const;
    bool IsTransparent() const { return transparent || color.a < 1.0f; }

private:
    std::map<std::string, std::shared_ptr<Texture>> namedTextures_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShaderKind, "lit", "unlit", "sky", "depth");
