// ICameraLens: what the camera blender drives besides the transform; the real camera implements it.
#pragma once

namespace engine {

class ICameraLens {
public:
    virtual ~ICameraLens() = default;
    virtual float LensFieldOfView() const = 0;
    virtual void SetLensFieldOfView(float degrees) = 0;
};

}  // namespace engine
