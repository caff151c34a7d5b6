// Material fields and copies.
#include "platform/render/Material.h"

namespace engine {

void Material::Fields(FieldVisitor& v) {
    v("shader", shader);
    v("color", color);
    v("emission", emission);
    v("texture", texture);
    v("transparent", transparent);
    v("globalColor", globalColor);
    v("horizonColor", horizonColor);
    v("groundColor", groundColor);
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    namedTextures_[name] = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = namedTextures_.find(name);
    return it == namedTextures_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>();
    copy->shader = shader;
    copy->color = color;
    copy->emission = emission;
    copy->texture = texture;
    copy->transparent = transparent;
    copy->globalColor = globalColor;
    copy->horizonColor = horizonColor;
    copy->groundColor = groundColor;
    copy->namedTextures_ = namedTextures_;
    return copy;
}

}  // namespace engine
