// Portraits: one studio per scene, one texture, lent to whichever picture shows.
#include "ui/Portrait.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Lends a single render texture from picture to picture. Enabling a portrait finds the studio and
// goes through FilmIn to FilmSkin or FilmGun; both set up the models first and then share Film,
// which points the camera at the texture. Disabling the portrait or the studio ends in Stop, which
// takes the texture back. picture_ records the current borrower and decides whose Stop counts.
void PortraitStudio::Fields(engine::FieldVisitor& v) {
    v("camera", camera);
    v("figure", figure);
    v("guns", guns);
}

void PortraitStudio::FilmSkin(engine::RawImage& picture, int skin) {
    for (const auto& model : guns)
        if (model) model->SetActive(false);
    if (PlayerSkinLoader* dresser = figure.get()) {
        dresser->object().SetActive(true);
        dresser->ShowSkin(skin);
    }
    Film(picture);
}

void PortraitStudio::FilmGun(engine::RawImage& picture, int gun) {
    if (PlayerSkinLoader* dresser = figure.get()) dresser->object().SetActive(false);
    for (int i = 0; i < static_cast<int>(guns.size()); ++i)
        if (engine::SceneObject* model = guns[i].get()) model->SetActive(i == gun);
    Film(picture);
}

void PortraitStudio::Film(engine::RawImage& picture) {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    if (!texture_) texture_ = std::make_shared<engine::RenderTexture>(kSize, kSize);
    // The earlier borrower gives the texture up, or it would show the new picture's model as well.
    if (engine::RawImage* before = picture_.get(); before && before != &picture) before->SetTexture(nullptr);
    picture_ = &picture;
    cam->SetTargetTexture(texture_);
    cam->SetEnabled(true);
    picture.SetTexture(texture_);
}

void PortraitStudio::Stop(engine::RawImage& picture) {
    // A picture that has already been replaced can be disabled later; its Stop must not cut off
    // the one that took over.
    if (picture_.get() != &picture) return;
    picture.SetTexture(nullptr);
    picture_ = nullptr;
    // The camera goes off before it loses its target, so it is never enabled without a texture.
    if (engine::Camera* cam = camera.get()) {
        cam->SetEnabled(false);
        cam->SetTargetTexture(nullptr);
    }
    if (texture_) texture_->ReleaseGl();
    texture_.reset();
}

void PortraitStudio::OnDisable() {
    if (engine::RawImage* shown = picture_.get()) Stop(*shown);
}

void SkinPortrait::Fields(engine::FieldVisitor& v) {
    v("skin", skin, engine::AtLeast(0));
    v("picture", picture);
}

void GunPortrait::Fields(engine::FieldVisitor& v) {
    v("gun", gun, engine::AtLeast(0));
    v("picture", picture);
}

void Portrait::OnEnable() {
    if (!studio_) studio_ = engine::Engine::Current().Find<PortraitStudio>();
    if (PortraitStudio* s = studio_.get())
        if (engine::RawImage* image = picture.get()) FilmIn(*s, *image);
}

void Portrait::OnDisable() {
    if (PortraitStudio* s = studio_.get())
        if (engine::RawImage* image = picture.get()) s->Stop(*image);
}

}  // namespace game
