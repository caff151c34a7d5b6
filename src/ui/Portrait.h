// SkinPortrait and GunPortrait: a skin's or a gun's picture made from the game's own models. A
// PortraitStudio (a camera, a figure and the gun models, out of every player's sight) films the
// figure in that skin, or that gun, into the picture's raw image while the picture shows.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"
#include "player/PlayerSkinLoader.h"

namespace game {

class PortraitStudio : public engine::Component {
public:
    static constexpr int kSize = 256;

    /// Off until a picture asks for it; with no texture it would film onto the screen.
    engine::Ref<engine::Camera> camera;
    engine::Ref<PlayerSkinLoader> figure;
    /// One model per gun index.
    std::vector<engine::Ref<engine::SceneObject>> guns;

    void Fields(engine::FieldVisitor& v) override;
    void OnDisable() override;

    /// Films the figure dressed in `skin` into `picture`, from the next frame on.
    void FilmSkin(engine::RawImage& picture, int skin);
    /// Films gun `gun` alone into `picture`.
    void FilmGun(engine::RawImage& picture, int gun);
    /// Stops filming for `picture`, if it is the one being filmed.
    void Stop(engine::RawImage& picture);

private:
    void Film(engine::RawImage& picture);
    std::shared_ptr<engine::RenderTexture> texture_;
    engine::Ref<engine::RawImage> picture_;
};

/// Shared by the two pictures: finds the scene's studio and lets go of it when hidden.
class Portrait : public engine::Component {
public:
    engine::Ref<engine::RawImage> picture;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void FilmIn(PortraitStudio& studio, engine::RawImage& image) = 0;

private:
    engine::Ref<PortraitStudio> studio_;
};

class SkinPortrait : public Portrait {
public:
    int skin = 0;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void FilmIn(PortraitStudio& studio, engine::RawImage& image) override { studio.FilmSkin(image, skin); }
};

class GunPortrait : public Portrait {
public:
    int gun = 0;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void FilmIn(PortraitStudio& studio, engine::RawImage& image) override { studio.FilmGun(image, gun); }
};

}  // namespace game
