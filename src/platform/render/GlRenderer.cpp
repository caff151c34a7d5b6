// GlRenderer: one program per material shader, their uniforms found once at link, and the per-camera
// draw passes.
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlState.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

// Link indexes this by the ShaderKind value, so the order must follow the enum. The names serve
// the error messages.
constexpr const char* kKindNames[] = {"lit", "unlit", "sky", "depth", "building", "water"};
constexpr int kMaterialTextureUnit = 0;  // the material's own texture; named ones follow
// Round meshes smaller than this on screen (radius in pixels) draw their coarse stand-in: a tree's
// crown far off needs no thousand triangles, and the software driver transforms every vertex on
// the calling thread.
constexpr float kCoarseBelowPixels = 32.0f;

// Buildings first: they hide most of the ground and the water, which then fail the depth test
// before they are shaded.
int OpaqueRank(ShaderKind kind) {
    // Lower ranks draw first. The default takes the remaining kinds; in a depth pass all draws
    // share one kind, so the rank is never consulted there.
    switch (kind) {
        case ShaderKind::Building:
            return 0;
        case ShaderKind::Lit:
            return 1;
        case ShaderKind::Unlit:
            return 2;
        case ShaderKind::Water:
            return 3;
        default:
            return 4;
    }
}

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// A skinned mesh with a live root bone is placed by that bone; without one it falls back to its
// own transform like any other mesh.
Mat4 RendererMatrix(const MeshRenderer& r) {
    if (auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r))
        if (SceneObject* root = skinned->rootBone.get()) return root->transform().LocalToWorldMatrix();
    return r.transform().LocalToWorldMatrix();
}

}  // namespace

// On failure the half-built renderer is destroyed on return, and its destructor skips the ids that
// were never created. The error text comes from the link that failed.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // Upload compares this number with the one stored in each mesh to recognise buffers that
    // belong to another context.
    r->generation_ = gl::BeginContext();
    // Every variant now, so that a broken shader fails here and no frame waits on a compile.
    for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Building, ShaderKind::Water})
        for (bool textured : {false, true})
            for (gl::FogMode fog : {gl::FogMode::None, gl::FogMode::Linear, gl::FogMode::Height})
                if (!r->Link(kind, {textured, fog}, error)) return nullptr;
    // Linked once, since ProgramIndex sends every depth variant to the same slot.
    if (!r->Link(ShaderKind::Depth, {}, error)) return nullptr;
    r->sky_.id = gl::LinkProgram(gl::SkyVertexSource(), gl::SkyFragmentSource(), "sky", error);
    if (!r->sky_.id) return nullptr;
    SkyProgram& s = r->sky_;
    s.invViewProj = glGetUniformLocation(s.id, "uInvViewProj");
    s.camPos = glGetUniformLocation(s.id, "uCamPos");
    s.zenith = glGetUniformLocation(s.id, "uZenith");
    s.horizon = glGetUniformLocation(s.id, "uHorizon");
    s.ground = glGetUniformLocation(s.id, "uGround");
    for (gl::FogMode fog : {gl::FogMode::None, gl::FogMode::Linear, gl::FogMode::Height})
        if (!r->LinkParticles(fog, error)) return nullptr;
    // The sky is drawn without vertex attributes, yet a core profile context still requires some
    // vertex array to be bound.
    glGenVertexArrays(1, &r->emptyVao_);
    glGenTextures(1, &r->whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, r->whiteTexture_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return r;
}

// Each kind owns a block of kVariants slots: three fog modes untextured, then the same three
// textured. A textured variant with fog value 2 sits at offset 3 + 2 = 5 in its block. The fog
// enum must therefore stay within 0..2.
std::size_t GlRenderer::ProgramIndex(ShaderKind kind, gl::SurfaceVariant variant) {
    if (kind == ShaderKind::Depth) variant = {};
    return static_cast<std::size_t>(kind) * kVariants + (variant.textured ? 3 : 0) +
           static_cast<std::size_t>(variant.fog);
}

// Fills the program's slot in place. Uniforms that a variant lacks get location -1, which the
// glUniform calls ignore, so later code sets them all without asking which exist.
bool GlRenderer::Link(ShaderKind kind, gl::SurfaceVariant variant, std::string* error) {
    Program& p = programs_[ProgramIndex(kind, variant)];
    const std::string fragment = gl::SurfaceFragmentSource(kind, variant);
    p.id = gl::LinkProgram(gl::SurfaceVertexSource(), fragment.c_str(),
                           kKindNames[static_cast<std::size_t>(kind)], error);
    if (!p.id) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.viewProj = at("uViewProj");
    p.normalMat = at("uNormalMat");
    p.color = at("uColor");
    p.emission = at("uEmission");
    p.lightDir = at("uLightDir");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.fogColor = at("uFogColor");
    p.fogStart = at("uFogStart");
    p.fogEnd = at("uFogEnd");
    p.camPos = at("uCamPos");
    p.camForward = at("uCamForward");
    p.farClip = at("uFar");
    p.time = at("uTime");
    // The sampler unit is set before NamedUniforms runs, because that call leaves no program
    // bound.
    glUseProgram(p.id);
    glUniform1i(at("uTex"), kMaterialTextureUnit);
    // Each program's named textures get units of their own, so a switch of program keeps them bound.
    p.named = gl::NamedUniforms(p.id, nextUnit_);
    for (const gl::NamedUniform& u : p.named)
        if (u.kind == gl::NamedUniform::Kind::Texture) nextUnit_ = u.unit + 1;
    // Runs parallel to named: globals[i] holds the scene-wide value for named[i], refreshed by
    // Use.
    p.globals.resize(p.named.size());
    return true;
}

// Each fog mode gets its own program, while the vertex array and instance buffer are made by the
// first call and shared by the rest.
bool GlRenderer::LinkParticles(gl::FogMode fog, std::string* error) {
    ParticleProgram& p = particles_[static_cast<std::size_t>(fog)];
    const std::string fragment = gl::ParticleFragmentSource(fog);
    p.id = gl::LinkProgram(gl::ParticleVertexSource(), fragment.c_str(), "particles", error);
    if (!p.id) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProj = at("uViewProj");
    p.camRight = at("uCamRight");
    p.camUp = at("uCamUp");
    p.camPos = at("uCamPos");
    p.camForward = at("uCamForward");
    p.fogColor = at("uFogColor");
    p.fogStart = at("uFogStart");
    p.fogEnd = at("uFogEnd");
    p.named = gl::NamedUniforms(p.id, 0);
    if (particleVao_) return true;  // one instance buffer for every variant
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Each instance is two vec4s: position with size at byte 0, colour at byte 16.
    // ParticleInstance must keep that layout of eight floats.
    for (GLuint attribute = 0; attribute < 2; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(attribute * 4 * sizeof(float)));
        // Advances the attribute once per instance, so the four corners of a quad read the same
        // particle.
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    return true;
}

// Needs the context current, since it deletes GL objects. The zero checks let it clean up after a
// Create that stopped halfway; EndContext comes after the last delete.
GlRenderer::~GlRenderer() {
    for (void* fence : frameFences_)
        if (fence) glDeleteSync(static_cast<GLsync>(fence));
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (sky_.id) glDeleteProgram(sky_.id);
    for (ParticleProgram& p : particles_)
        if (p.id) glDeleteProgram(p.id);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    gl::EndContext();
}

void GlRenderer::BeginFrame() {
    stats_ = RenderStats{};
    // TextureUploads is a running count; EndFrame subtracts this start value to get the uploads of
    // one frame.
    textureUploadsAtStart_ = gl::TextureUploads();
}

// Keeps the CPU at most kFramesInFlight frames ahead of the GPU. The slot about to be reused holds
// the fence from that many frames ago: with 2 slots, frame 5 waits for frame 3. Empty slots in the
// first frames need no wait.
void GlRenderer::EndFrame() {
    stats_.textureUploads = static_cast<int>(gl::TextureUploads() - textureUploadsAtStart_);
    if (auto fence = static_cast<GLsync>(frameFences_[nextFence_])) {
        constexpr GLuint64 kSecond = 1'000'000'000;
        // A zero timeout only asks whether the GPU is done, which tells the stats if a real wait
        // follows. The flush bit makes sure the fence has been submitted, as an unsubmitted one
        // might never signal.
        GLenum state = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
        stats_.waitedForGpu = state == GL_TIMEOUT_EXPIRED;
        while (state == GL_TIMEOUT_EXPIRED) state = glClientWaitSync(fence, 0, kSecond);
        glDeleteSync(fence);
    }
    frameFences_[nextFence_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    nextFence_ = (nextFence_ + 1) % kFramesInFlight;
    // Keeps the finished frame's numbers readable after BeginFrame resets stats_.
    lastStats_ = stats_;
}

// Does not touch current_, so a caller binding something other than a surface program must reset
// that itself.
void GlRenderer::UseProgram(unsigned int id) {
    glUseProgram(id);
    ++stats_.programSwitches;
}

// Creates or refreshes the mesh's GPU copy on first draw, after a version change or in a new
// context. Changed vertices or indices reach the GPU only if mesh.version changes too.
void GlRenderer::Upload(Mesh& mesh) {
    Mesh::GlBuffers& b = mesh.gl;
    if (b.vao && b.generation == generation_ && b.version == mesh.version) return;
    // Ids from another context mean nothing here and could name unrelated objects, so they are
    // forgotten rather than deleted.
    if (b.generation != generation_) b = Mesh::GlBuffers{};
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    b.generation = generation_;
    b.version = mesh.version;
    ++stats_.meshUploads;
    // The vertex array records the index buffer binding and the attribute pointers, so it has to
    // be bound before any of them is set. DrawOne then needs to bind only the array.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

// Requires look.sky to be set; RenderCamera checks it before calling.
void GlRenderer::DrawSky(const Camera& camera, const RenderLook& look) {
    const Material& m = *look.sky;
    UseProgram(sky_.id);
    // The sky is not one of programs_, so the cached pointer is dropped and the next Use binds its
    // program again.
    current_ = nullptr;
    // Takes clip-space positions back to world space.
    const Mat4 inv = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
    glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    const Vec3 camPos = camera.transform().position();
    glUniform3fv(sky_.camPos, 1, glm::value_ptr(camPos));
    const Vec3 zenith = Rgb(m.color), horizon = Rgb(m.horizonColor), ground = Rgb(m.groundColor);
    glUniform3fv(sky_.zenith, 1, glm::value_ptr(zenith));
    glUniform3fv(sky_.horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(sky_.ground, 1, glm::value_ptr(ground));
    // At the far plane behind what is drawn: only the pixels the opaque meshes left are shaded.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is 1, the same as the far plane, so a strict less-than test would reject the
    // sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // the covering triangle winds the other way from our meshes
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glEnable(GL_CULL_FACE);
    // Depth writes and culling are turned back on for whatever is drawn next.
    glDepthMask(GL_TRUE);
}

// Packs the visible particles of all emitters into one array and draws them with a single
// instanced call. It reads camera_, so RenderCamera must have filled that for the same camera.
void GlRenderer::DrawParticles(const Camera& camera, const std::vector<ParticleEmitter*>& emitters,
                               const RenderLook& look) {
    particleData_.clear();
    for (const ParticleEmitter* e : emitters) {
        // The mask has one bit per layer: layer 3 tests the value 8, and a mask of -1 passes them
        // all.
        if (!(camera.cullingMask & (1 << e->object().layer()))) continue;
        for (const Particle& q : e->particles()) {
            // Particles without size or opacity would add nothing to the image, so they take no
            // instance.
            if (q.size <= 0.0f || q.color.a <= 0.0f) continue;
            particleData_.push_back({{q.position.x, q.position.y, q.position.z, q.size},
                                     {q.color.r, q.color.g, q.color.b, q.color.a}});
        }
    }
    if (particleData_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const std::size_t count = particleData_.size();
    // Growing at least twofold keeps reallocations rare: from a capacity of 100, 101 particles
    // give 200 and 500 give 500. The buffer id stays the same, so the attribute pointers set in
    // LinkParticles remain valid.
    if (count > particleCapacity_) {
        particleCapacity_ = std::max(count, particleCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(ParticleInstance)),
                    particleData_.data());

    const ParticleProgram& p = particles_[static_cast<std::size_t>(camera_.fog)];
    UseProgram(p.id);
    // Particle programs are kept apart from programs_, so Use must not take its cached program for
    // the bound one.
    current_ = nullptr;
    // The view's rows are the camera's axes in world space, whatever handedness the projection flips.
    const Mat4 view = camera.ViewMatrix();
    // glm indexes by column first, so view[0][0], view[1][0], view[2][0] is the first row.
    const Vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(camera_.viewProj));
    glUniform3fv(p.camRight, 1, glm::value_ptr(right));
    glUniform3fv(p.camUp, 1, glm::value_ptr(up));
    glUniform3fv(p.camPos, 1, glm::value_ptr(camera_.camPos));
    glUniform3fv(p.camForward, 1, glm::value_ptr(camera_.camForward));
    glUniform3f(p.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
    glUniform1f(p.fogStart, look.fogStart);
    glUniform1f(p.fogEnd, look.fogEnd);
    // Particles carry no material here, so named values come straight from the globals; SetValue
    // passes over textures.
    for (const gl::NamedUniform& u : p.named) {
        const GlobalValue g = Global(u, *camera_.globals);
        SetValue(u, g.color, g.number);
    }
    glDisable(GL_CULL_FACE);  // the quad's winding depends on which way the camera's axes turn
    glBindVertexArray(particleVao_);
    // Four strip vertices make two triangles per particle, hence the doubled count in the stats.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(count) * 2;
    stats_.particles += static_cast<int>(count);
}

// Saves work on two levels: current_ avoids binding the same program twice, and p.pass avoids
// sending camera values twice in one pass. Uniforms stay with their program, so switching away and
// back loses nothing.
GlRenderer::Program& GlRenderer::Use(ShaderKind kind, gl::SurfaceVariant variant) {
    Program& p = programs_[ProgramIndex(kind, variant)];
    if (current_ != &p) {
        UseProgram(p.id);
        current_ = &p;
    }
    if (p.pass == pass_) return p;
    // First use in this camera pass: the camera's uniforms, and the globals under the program's names.
    p.pass = pass_;
    // Forces BindMaterialValues to send the values again, since globals may differ from the last
    // pass.
    p.material = nullptr;
    const CameraUniforms& c = camera_;
    const RenderLook& look = *c.look;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(c.viewProj));
    glUniform3fv(p.lightDir, 1, glm::value_ptr(c.lightDir));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(c.lightColor));
    glUniform3f(p.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
    glUniform3f(p.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
    glUniform1f(p.fogStart, look.fogStart);
    glUniform1f(p.fogEnd, look.fogEnd);
    glUniform3fv(p.camPos, 1, glm::value_ptr(c.camPos));
    glUniform3fv(p.camForward, 1, glm::value_ptr(c.camForward));
    glUniform1f(p.farClip, c.farClip);
    glUniform1f(p.time, c.time);
    for (std::size_t i = 0; i < p.named.size(); ++i) p.globals[i] = Global(p.named[i], *c.globals);
    return p;
}

// A name without a global value yields GlobalValue's defaults. Textures are not looked up, so they
// get the defaults as well.
GlRenderer::GlobalValue GlRenderer::Global(const gl::NamedUniform& u, const ShaderGlobals& globals) {
    GlobalValue g;
    if (u.kind == gl::NamedUniform::Kind::Color) {
        auto it = globals.colors.find(u.name);
        if (it != globals.colors.end()) g.color = it->second;
    } else if (u.kind == gl::NamedUniform::Kind::Float) {
        auto it = globals.floats.find(u.name);
        if (it != globals.floats.end()) g.number = it->second;
    }
    return g;
}

// Writes to the bound program, and does nothing for a texture.
void GlRenderer::SetValue(const gl::NamedUniform& u, Color color, float number) {
    if (u.kind == gl::NamedUniform::Kind::Float)
        glUniform1f(u.location, number);
    else if (u.kind == gl::NamedUniform::Kind::Color && u.components == 3)
        glUniform3f(u.location, color.r, color.g, color.b);
    else if (u.kind == gl::NamedUniform::Kind::Color)
        glUniform4f(u.location, color.r, color.g, color.b, color.a);
}

// Sends the material's named values, falling back to the pass's globals for names it does not set.
// The program must already be in use, and Use must have refreshed p.globals.
void GlRenderer::BindMaterialValues(Program& p, const Material& m) {
    if (p.material == &m) return;
    // A material without named values binds the globals, which the program may hold already.
    const bool plain = !m.HasNamedValues();
    // Read before the fields below are overwritten. Plain materials A then B send values once; a C
    // with named values sends its own, and a following A must send the globals again. The test on
    // p.material rules out a plain flag left over from an earlier pass.
    const bool same = plain && p.materialPlain && p.material;
    p.material = &m;
    p.materialPlain = plain;
    if (same) return;
    ++stats_.materialChanges;
    for (std::size_t i = 0; i < p.named.size(); ++i) {
        const gl::NamedUniform& u = p.named[i];
        switch (u.kind) {
            case gl::NamedUniform::Kind::Float: {
                auto it = m.floats.find(u.name);
                SetValue(u, {}, it == m.floats.end() ? p.globals[i].number : it->second);
                break;
            }
            case gl::NamedUniform::Kind::Color: {
                auto it = m.colors.find(u.name);
                SetValue(u, it == m.colors.end() ? p.globals[i].color : it->second, 0.0f);
                break;
            }
            case gl::NamedUniform::Kind::Texture: {
                Texture* t = m.FindTexture(u.name);
                const unsigned int id = t ? t->GlId() : 0;
                glActiveTexture(GL_TEXTURE0 + u.unit);
                glBindTexture(GL_TEXTURE_2D, id ? id : whiteTexture_);
                // DrawOne binds the material's own texture without choosing a unit, so that unit
                // must be active again.
                glActiveTexture(GL_TEXTURE0 + kMaterialTextureUnit);
                const auto* rt = id ? dynamic_cast<const RenderTexture*>(t) : nullptr;
                // Only a render texture has a camera view to hand over; anything else gets a
                // default Capture, which replaces the view of a texture bound earlier.
                const RenderTexture::Capture view = rt ? rt->capture() : RenderTexture::Capture{};
                if (u.viewProj >= 0)
                    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
                if (u.farClip >= 0) glUniform1f(u.farClip, view.farClip);
                break;
            }
        }
    }
}

// Measures the draw's bounding sphere: -1 when it is outside the view, infinity when no size can
// be given, otherwise its radius in pixels. RenderCamera culls on the first and picks the coarse
// mesh by the last.
float GlRenderer::PixelRadius(const Draw& d) const {
    const Mesh::Bounds& b = d.mesh->LocalBounds();
    const Vec3 centre = Vec3(d.model * Vec4(b.centre, 1.0f));
    // The columns of the model matrix are its scaled axes. With lengths 1, 2 and 3 the radius
    // grows by 3, so the sphere is sized for the most stretched axis.
    const float scale = std::max(
        {glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])), glm::length(Vec3(d.model[2]))});
    const float radius = glm::length(b.halfSize) * scale;
    // The planes face inward, so a sphere lying wholly behind a single one is out of view.
    for (const Vec4& plane : camera_.frustum)
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return -1.0f;
    const float depth = glm::dot(centre - camera_.camPos, camera_.camForward);
    // Without perspective, or with the camera within a radius of the centre's depth, the division
    // below gives no useful size; infinity keeps the detailed mesh.
    if (camera_.pixelsAtOne <= 0 || depth <= radius) return std::numeric_limits<float>::infinity();
    // With radius 1, pixelsAtOne 540 and depth 20 this is 27 pixels, below kCoarseBelowPixels.
    return radius * camera_.pixelsAtOne / depth;
}

void GlRenderer::DrawOne(const Draw& d) {
    const Material& m = *d.material;
    const unsigned int tex = m.texture ? m.texture.get()->GlId() : 0;
    // Picks the untextured variant when the texture is absent or has no GL id. Use has to come
    // before any uniform is set, as those go to the bound program.
    Program& p = Use(d.kind, {tex != 0, camera_.fog});
    BindMaterialValues(p, m);
    Color c = m.color;
    const Color tint = d.renderer->color;
    // Material colour, renderer tint and the optional global colour multiply per channel, alpha
    // included. A globalColor name with no entry leaves the product unchanged.
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (!m.globalColor.empty()) {
        auto it = camera_.globals->colors.find(m.globalColor);
        if (it != camera_.globals->colors.end())
            c = {c.r * it->second.r, c.g * it->second.g, c.b * it->second.b, c.a * it->second.a};
    }
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
    // stretching x by 2 multiplies a normal's x by 0.5.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(d.model)));
    glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
    if (tex) glBindTexture(GL_TEXTURE_2D, tex);
    // May create the buffers on this very draw, so the vertex array id is read only afterwards.
    Upload(*d.mesh);
    glBindVertexArray(d.mesh->gl.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(d.mesh->indices.size() / 3);
}

// Draws one camera in a fixed order: target and clear, camera_ values, culling and sorting, opaque
// meshes, sky, transparent meshes, particles. The helpers read camera_, so it must be complete
// before the first of them runs.
void GlRenderer::RenderCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers,
                              const std::vector<ParticleEmitter*>& emitters, const RenderLook& look,
                              const ShaderGlobals& globals, int screenWidth, int screenHeight) {
    RenderTexture* target = camera.targetTexture.get();
    int width = screenWidth, height = screenHeight;
    ++stats_.cameraPasses;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->GlFramebuffer());
        width = target->width();
        height = target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    const bool depthPass = camera.replacementShader == "depth";
    // glClear obeys the depth mask, so with writes off the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    // A depth pass ignores the camera's own clear mode and starts from white, which is what pixels
    // without a mesh keep. Sky mode clears to the background colour too, so it shows if the look
    // has no sky material.
    switch (depthPass ? CameraClear::SolidColor : camera.clear) {
        case CameraClear::Sky:
        case CameraClear::SolidColor: {
            const Color bg = depthPass ? Color::kWhite : camera.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    // A new number makes every program's stored pass stale, so Use resends the camera values on
    // its first use.
    ++pass_;
    current_ = nullptr;
    CameraUniforms& u = camera_;
    const Mat4 projection = camera.ProjectionMatrix();
    u.viewProj = projection * camera.ViewMatrix();
    // Pixels covered by one unit at depth 1. A 90 degree view 1080 pixels high gives 1 * 0.5 *
    // 1080 = 540. A perspective matrix has 0 in its last corner; anything else gives 0, which
    // PixelRadius takes as no size.
    u.pixelsAtOne = projection[3][3] == 0.0f ? projection[1][1] * 0.5f * static_cast<float>(height) : 0.0f;
    u.camPos = camera.transform().position();
    u.camForward = camera.transform().Forward();
    u.farClip = camera.farClip;
    u.time = Time::time();
    // Borrowed pointers to the caller's arguments, valid only while this call runs.
    u.look = &look;
    u.globals = &globals;
    // Rows of viewProj give the clip planes; normalised, so a bounding sphere's radius compares.
    const glm::mat4 t = glm::transpose(u.viewProj);
    const Vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (int i = 0; i < 6; ++i) u.frustum[i] = planes[i] / glm::length(Vec3(planes[i]));
    // Height fog wins over linear fog when the far global exceeds the near one. Missing values
    // count as 0, so with neither set the choice falls to look.fog. Depth passes stay without fog.
    u.fog = gl::FogMode::None;
    if (!depthPass) {
        const auto near = globals.floats.find("_NearDistanceSqr");
        const auto far = globals.floats.find("_FarDistanceSqr");
        const float nearSqr = near == globals.floats.end() ? 0.0f : near->second;
        const float farSqr = far == globals.floats.end() ? 0.0f : far->second;
        if (farSqr > nearSqr)
            u.fog = gl::FogMode::Height;
        else if (look.fog)
            u.fog = gl::FogMode::Linear;
    }
    // With no active light the colour is black, and the direction is just a valid unit vector.
    // Otherwise the first active light found is the only one used.
    u.lightDir = Vec3(0, -1, 0);
    u.lightColor = Vec3(0);
    if (Light* light = Engine::Current().FindFirst<Light>([](Light& l) { return l.isActiveAndEnabled(); })) {
        u.lightDir = light->transform().Forward();
        u.lightColor = Rgb(light->color) * light->intensity;
    }
    // Stores the view with the texture, so that materials sampling it later get the matching
    // matrix and far clip through BindMaterialValues.
    if (target) target->SetCapture({u.viewProj, camera.farClip});

    glActiveTexture(GL_TEXTURE0 + kMaterialTextureUnit);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise in our axes; the z flip into GL's eye space mirrors that.
    glFrontFace(GL_CW);

    // Emptied rather than rebuilt, so their storage is reused from pass to pass.
    opaque_.clear();
    transparent_.clear();
    for (MeshRenderer* r : renderers) {
        if (!(camera.cullingMask & (1 << r->object().layer()))) continue;
        Mesh* mesh = r->DrawMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Material& m = r->SharedMaterial();
        const Mat4 model = RendererMatrix(*r);
        // Outside a depth pass, sky and depth materials on a mesh draw flat.
        const bool flat = m.shader == ShaderKind::Sky || m.shader == ShaderKind::Depth;
        // The replacement shader overrides every material, and blending is off in that case, so
        // transparent meshes write depth as well.
        const ShaderKind kind = depthPass ? ShaderKind::Depth : flat ? ShaderKind::Unlit : m.shader;
        const bool blended = !depthPass && m.IsTransparent();
        // The fourth column of the model matrix is the object's origin, so sorting goes by origin
        // and not by nearest surface.
        Draw d{r, mesh, &m, model, glm::distance(Vec3(model[3]), u.camPos), kind};
        const float pixels = PixelRadius(d);
        if (pixels < 0) {
            ++stats_.culled;
            continue;
        }
        // Size was judged on the full mesh; one without a coarse version keeps it. The swap
        // happens before sorting, so coarse draws are grouped by the mesh they really use.
        if (pixels < kCoarseBelowPixels)
            if (Mesh* coarse = mesh->Coarse()) d.mesh = coarse;
        (blended ? transparent_ : opaque_).push_back(d);
    }
    // Opaque draws grouped by program and mesh (a switch of either costs the software driver more
    // on the drawing thread than the pixels it could skip), then near to far: what a near one hides
    // fails the depth test before it is shaded.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        if (a.kind != b.kind) return OpaqueRank(a.kind) < OpaqueRank(b.kind);
        const bool texturedA = static_cast<bool>(a.material->texture);
        const bool texturedB = static_cast<bool>(b.material->texture);
        // Untextured draws come first within a kind, since the two use different programs.
        if (texturedA != texturedB) return texturedB;
        // Address order has no meaning of its own; it only brings draws of the same mesh together.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance < b.distance;
    });
    // Far to near, because blending mixes each surface with what is already behind it.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

    glDisable(GL_BLEND);
    for (const Draw& d : opaque_) DrawOne(d);
    // The sky after the opaque meshes and before the transparent ones, which blend over it.
    if (!depthPass && camera.clear == CameraClear::Sky && look.sky) DrawSky(camera, look);
    const bool particles = !depthPass && !emitters.empty();
    if (!transparent_.empty() || particles) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but do not write their own,
        // so one cannot hide another drawn after it.
        glDepthMask(GL_FALSE);
        for (const Draw& d : transparent_) DrawOne(d);
        // Over the transparent meshes: effects mostly play in front of glass and water, not behind it.
        if (particles) DrawParticles(camera, emitters, look);
        // Restored for the next camera, whose clear and opaque meshes need depth writes.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
    glBindVertexArray(0);
    if (target) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::BindScreen(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void GlRenderer::ClearScreen() {
    glClearColor(0, 0, 0, 1);
    // Without depth writes the clear below would leave the old depth in place.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Reads the framebuffer bound at the time of the call, so the wanted target must be bound first.
Image GlRenderer::ReadPixels(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first, while the image gets its top row first. At height 3,
    // output row 0 copies input row 2.
    for (int y = 0; y < height; ++y) std::copy_n(&raw[(height - 1 - y) * row], row, &image.rgba[y * row]);
    return image;
}

}  // namespace engine
