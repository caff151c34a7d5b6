// RenderTextureCapture: shows what a camera sees in an interface image, through a texture of its own.
#pragma once

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

namespace game {

class RenderTextureCapture : public engine::Component {
public:
    static constexpr int kSize = 256;

    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::Camera> render_Cam;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
