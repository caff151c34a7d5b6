// Material fields and copies.
#include "platform/render/Material.h"

namespace engine {

// Lists a material's fields for a visitor, manages its named textures and copies the whole. The
// named textures are not passed to the visitor; they get in only through SetTexture or Clone.
void Material::Fields(FieldVisitor& v) {
    v("shader", shader);
    v("color", color);
    v("emission", emission);
    v("texture", texture);
    v("transparent", transparent);
    v("globalColor", globalColor);
    v("horizonColor", horizonColor);
    v("groundColor", groundColor);
    v("colors", colors);
    v("floats", floats);
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    // Null is never stored, so an empty table means no named textures, as HasNamedValues assumes.
    if (t)
        namedTextures_[name] = std::move(t);
    else
        namedTextures_.erase(name);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = namedTextures_.find(name);
    return it == namedTextures_.end() ? nullptr : it->second;
}

Texture* Material::FindTexture(std::string_view name) const {
    // The table's transparent comparator accepts the string_view without building a std::string.
    auto it = namedTextures_.find(name);
    return it == namedTextures_.end() ? nullptr : it->second.get();
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>();
    // Fields are copied one by one, so a new one must be added here too.
    copy->shader = shader;
    copy->color = color;
    copy->emission = emission;
    copy->texture = texture;
    copy->transparent = transparent;
    copy->globalColor = globalColor;
    copy->horizonColor = horizonColor;
    copy->groundColor = groundColor;
    copy->colors = colors;
    copy->floats = floats;
    // Copies the pointers: both materials share the textures, but each can swap its own entries.
    copy->namedTextures_ = namedTextures_;
    return copy;
}

}  // namespace engine
