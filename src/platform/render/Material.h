// Material: how a renderer's surface looks (shader, colour, emission, textures, named values).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/MapFields.h"

namespace engine {

/// The shading programs materials choose from.
enum class ShaderKind {
    Lit,       // one directional light plus ambient, with fog
    Unlit,     // colour and texture only, with fog
    Sky,       // vertical gradient over the whole background (sky materials)
    Depth,     // linear eye depth in red, the depth camera's replacement
    Building,  // lit facade: wall tinted by _BuildingColor, glass (_GlassRefColor) recoloured to _GlassColor
    Water,     // lit water: _ShallowColor where _CameraDepthTexture shows something just under it
};

/// {"type": "Material", "fields": {"shader": "lit", "color": "#FF8040", "emission": [0, 0, 0],
///  "texture": {"asset": "textures/grid"}, "transparent": false, "globalColor": "_BuildingColor",
///  "colors": {"_ShallowColor": [0.5, 0.8, 0.8]}, "floats": {"_FoamDepth": 1.5}}}.
/// Sky materials use "color" as the zenith, "horizonColor" and "groundColor".
/// A shader uniform named like a material value, texture or global ("_Name") reads it: the
/// material's own value first, else the global one.
class Material : public DataAsset {
public:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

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
    Table<Color> colors;
    Table<float> floats;

    void Fields(FieldVisitor& v) override;

    /// Extra named textures (e.g. a depth texture a water shader samples); null clears one.
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    /// The named texture without a reference count (the renderer's lookup).
    Texture* FindTexture(std::string_view name) const;
    /// A copy that code can change without touching the shared asset.
    std::shared_ptr<Material> Clone() const;
    bool IsTransparent() const { return transparent || color.a < 1.0f; }
    /// Whether it sets any named value of its own (colours, floats or textures).
    bool HasNamedValues() const { return !colors.empty() || !floats.empty() || !namedTextures_.empty(); }

private:
    Table<std::shared_ptr<Texture>> namedTextures_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShaderKind, "lit", "unlit", "sky", "depth", "building", "water");
