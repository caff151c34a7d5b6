// Texture: an image the renderer and the UI can draw (from a content file or made in code), and
// RenderTexture, a texture that cameras render into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/DataAsset.h"

namespace engine {

/// {"type": "Texture", "fields": {"file": "textures/grid.png", "filter": "linear"}}: the file is
/// relative to the content root and is decoded while the asset loads (a missing or bad image is a
/// content error naming the asset file).
class Texture : public DataAsset {
public:
    Texture() = default;
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void Fields(FieldVisitor& v) override;

    /// Makes a texture from RGBA8 pixels, rows from the top.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA8, rows from the top; empty for render textures.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::string& file() const { return image_.path; }
    bool linearFilter() const { return filter_ != "nearest"; }

    /// The OpenGL texture name, uploaded on first use; 0 when no GL context is current.
    virtual unsigned int GlId();
    /// The same as Dear ImGui's texture id.
    void* ImTextureId() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(GlId())); }
    /// Frees the GL objects (the renderer calls it before its context goes away).
    virtual void ReleaseGl();

    /// Pixel loading behind the "file" field.
    struct ImageFile {
        std::string path;
        Texture* owner = nullptr;
    };

protected:
    int width_ = 0;
    int height_ = 0;
    unsigned int glId_ = 0;
    std::uint64_t glGeneration_ = 0;  // context the id belongs to

private:
    friend struct FieldCodec<ImageFile>;
    ImageFile image_{"", this};
    std::string filter_ = "linear";
    std::vector<std::uint8_t> pixels_;
};

/// What a render texture's colour holds: RGBA8, or one 32-bit float (a depth camera's eye depth).
enum class RenderTextureFormat { Color, Depth };

/// {"type": "RenderTexture", "fields": {"width": 256, "height": 256, "format": "color"}}: colour plus
/// depth that a camera with this target renders into; its size can also be changed from code.
class RenderTexture : public Texture {
public:
    /// The view of the camera that last drew into it, for shaders that project onto the texture.
    struct Capture {
        Mat4 viewProjection{1.0f};  // clip = viewProjection x world
        float farClip = 0.0f;       // 0 until a camera has drawn
    };

    RenderTexture() = default;
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::Color);
    ~RenderTexture() override;

    RenderTextureFormat format() const { return format_; }
    const Capture& capture() const { return capture_; }
    /// The renderer records each camera that draws into it.
    void SetCapture(const Capture& capture) { capture_ = capture; }

    void Fields(FieldVisitor& v) override;

    /// Resizes; the GL storage is rebuilt on next use.
    void SetSize(int width, int height);
    /// The framebuffer to draw into, made on first use; 0 without GL.
    unsigned int GlFramebuffer();
    /// The colour attachment.
    unsigned int GlId() override;
    void ReleaseGl() override;

private:
    RenderTextureFormat format_ = RenderTextureFormat::Color;
    Capture capture_;
    unsigned int fbo_ = 0;
    unsigned int depth_ = 0;
    int glWidth_ = 0;
    int glHeight_ = 0;
};

template <>
struct FieldCodec<Texture::ImageFile> {
    static void Read(const Json& j, Texture::ImageFile& v, LoadContext& c);
    static Json Write(const Texture::ImageFile& v, const DumpContext&) { return v.path; }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RenderTextureFormat, "color", "depth");
