// Texture and RenderTexture: image decoding, GL upload and render-target storage.
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/GlState.h"
#include "platform/scene/Content.h"
#include "platform/storage/File.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#include "stb_image.h"

namespace engine {

namespace gl {
namespace {
// Keeps image bytes in memory and makes GL objects only when an id is first asked for. Each object
// stores the generation of the context that made its ids; an id is reused only while that number
// is still current, otherwise it is forgotten and the object is built again. Generation 0 means no
// context, so nothing is built or deleted then, and ReleaseGl has to run before EndContext for the
// names to be freed. An image is uploaded again from its kept pixels, while a rebuilt render
// target starts without its old contents.
std::uint64_t gGeneration = 0;  // the live context's; the counter below makes each one unique
std::uint64_t gCounter = 0;
std::uint64_t gTextureUploads = 0;
}  // namespace
std::uint64_t CurrentGeneration() {
    return gGeneration;
}
std::uint64_t BeginContext() {
    // The counter is not reset when a context ends: the first context gets 1, EndContext sets 0,
    // the next gets 2, so ids made under 1 cannot match again.
    gGeneration = ++gCounter;
    return gGeneration;
}
void EndContext() {
    gGeneration = 0;
}
std::uint64_t TextureUploads() {
    return gTextureUploads;
}
// Render target builds are counted here as well as image uploads.
void CountTextureUpload() {
    ++gTextureUploads;
}
}  // namespace gl

void FieldCodec<Texture::ImageFile>::Read(const Json& j, Texture::ImageFile& v, LoadContext& c) {
    if (!j.is_string()) c.Fail("expected an image file name");
    v.path = j.get<std::string>();
    // A plain text search, so a harmless name such as "a..b.png" is refused too.
    if (v.path.find("..") != std::string::npos)
        c.Fail("image path '" + v.path + "' climbs out of the content folder");
    const std::filesystem::path full = c.content ? c.content->root() / v.path : std::filesystem::path(v.path);
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, which is why the copy below
    // takes w * h * 4 bytes: 24 for a 2 x 3 image.
    stbi_uc* data = stbi_load(full.string().c_str(), &w, &h, &channels, 4);
    if (!data) c.Fail("cannot read image '" + v.path + "': " + stbi_failure_reason());
    v.owner->width_ = w;
    v.owner->height_ = h;
    v.owner->pixels_.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
}

Texture::~Texture() {
    // For a RenderTexture the derived destructor has already zeroed the id, so this call then does
    // nothing.
    Texture::ReleaseGl();
}

void Texture::Fields(FieldVisitor& v) {
    v("file", image_);
    v("filter", filter_);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    // Makes the buffer fit the size exactly: 12 bytes given for a 2 x 2 image grow to 16, the last
    // pixel becoming opaque white, and surplus bytes are cut off.
    t->pixels_.resize(static_cast<std::size_t>(width) * height * 4, 255);
    return t;
}

// The cached path binds nothing, but an upload leaves the new texture bound to the active unit, so
// callers must bind the id themselves.
unsigned int Texture::GlId() {
    const std::uint64_t generation = gl::CurrentGeneration();
    if (generation == 0) return 0;
    if (glId_ != 0 && glGeneration_ == generation) return glId_;
    // An id from an earlier context is dropped, not deleted, because the same number may name
    // another texture in this one.
    glId_ = 0;
    if (pixels_.empty() || width_ <= 0 || height_ <= 0) return 0;
    glGenTextures(1, &glId_);
    glGeneration_ = generation;
    gl::CountTextureUpload();
    glBindTexture(GL_TEXTURE_2D, glId_);
    // GL wants the bottom row first.
    std::vector<std::uint8_t> flipped(pixels_.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // With a height of 4, output row 0 is copied from source row 3 and output row 3 from source
    // row 0.
    for (int y = 0; y < height_; ++y) std::memcpy(&flipped[y * row], &pixels_[(height_ - 1 - y) * row], row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const GLint filter = linearFilter() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return glId_;
}

void Texture::ReleaseGl() {
    // Runs before the id is cleared, and only in the context that made it.
    if (glId_ != 0 && glGeneration_ == gl::CurrentGeneration()) glDeleteTextures(1, &glId_);
    glId_ = 0;
}

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format) : format_(format) {
    SetSize(width, height);
}

RenderTexture::~RenderTexture() {
    RenderTexture::ReleaseGl();
}

void RenderTexture::Fields(FieldVisitor& v) {
    v("width", width_);
    v("height", height_);
    v("format", format_);
}

void RenderTexture::SetSize(int width, int height) {
    // GL storage needs a positive size, so SetSize(0, -5) gives 1 x 1. Only the wanted size
    // changes here; GlFramebuffer compares it with the built one.
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
}

unsigned int RenderTexture::GlFramebuffer() {
    const std::uint64_t generation = gl::CurrentGeneration();
    if (generation == 0) return 0;
    if (fbo_ != 0 && glGeneration_ == generation && glWidth_ == width_ && glHeight_ == height_) return fbo_;
    // Must come before glGeneration_ is overwritten: ReleaseGl uses the old value to tell a
    // resize, where the names are deleted, from a new context, where they are only forgotten.
    ReleaseGl();
    GLint bound = 0;  // made mid-frame: leave the caller's target bound
    // Read after the release, since deleting a bound framebuffer resets the binding to 0 and the
    // old name must not be bound again below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGeneration_ = generation;
    glWidth_ = width_;
    glHeight_ = height_;
    gl::CountTextureUpload();
    glGenTextures(1, &glId_);
    glBindTexture(GL_TEXTURE_2D, glId_);
    if (format_ == RenderTextureFormat::Depth)  // eight bits would band the water's depth in metres
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, width_, height_, 0, GL_RED, GL_FLOAT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glId_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture '" + path() + "' framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return fbo_;
}

unsigned int RenderTexture::GlId() {
    // Called for its side effect: after a resize the texture is rebuilt here, so its id can change
    // between calls.
    GlFramebuffer();
    return glId_;
}

void RenderTexture::ReleaseGl() {
    if (glGeneration_ == gl::CurrentGeneration() && glGeneration_ != 0) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        if (glId_) glDeleteTextures(1, &glId_);
    }
    fbo_ = depth_ = glId_ = 0;
}

}  // namespace engine
