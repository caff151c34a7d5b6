// RenderTextureCapture: a fresh texture per enabling, let go of (and unhooked) when disabled.
#include "world/RenderTextureCapture.h"

namespace game {

void RenderTextureCapture::Fields(engine::FieldVisitor& v) {
    v("rawImage", rawImage);
    v("render_Cam", render_Cam);
}

void RenderTextureCapture::OnEnable() {
    renderTexture = std::make_shared<engine::RenderTexture>(kSize, kSize);
    if (engine::Camera* camera = render_Cam.get()) camera->SetTargetTexture(renderTexture);
    if (engine::RawImage* image = rawImage.get()) image->SetTexture(renderTexture);
}

void RenderTextureCapture::OnDisable() {
    if (!renderTexture) return;
    // Nothing may keep drawing into or showing a released texture.
    if (engine::Camera* camera = render_Cam.get();
        camera && camera->targetTexture.get() == renderTexture.get())
        camera->SetTargetTexture(nullptr);
    if (engine::RawImage* image = rawImage.get(); image && image->texture.get() == renderTexture.get())
        image->SetTexture(nullptr);
    renderTexture->ReleaseGl();
    renderTexture.reset();
}

}  // namespace game
