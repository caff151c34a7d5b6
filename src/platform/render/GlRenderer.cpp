// GlRenderer: the lit, unlit, depth and sky programs and the per-camera draw passes.
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlState.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform int uDepthMode;
uniform float uFar;
out vec4 fragColor;
void main() {
    float eyeDepth = dot(vWorld - uCamPos, uCamForward);
    if (uDepthMode == 1) {
        fragColor = vec4(vec3(clamp(eyeDepth / uFar, 0.0, 1.0)), 1.0);
        return;
    }
    vec4 base = uColor;
    if (uHasTex == 1) base *= texture(uTex, vUv);
    vec3 c = base.rgb;
    if (uLit == 1) {
        float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
        c = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    c += uEmission;
    if (uFog == 1) {
        float keep = clamp((uFogEnd - eyeDepth) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, keep);
    }
    fragColor = vec4(c, base.a);
}
)";

constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, at the far plane.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCamPos);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uGround, sqrt(-dir.y));
    fragColor = vec4(c, 1.0);
}
)";

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

Mat4 RendererMatrix(const MeshRenderer& r) {
    if (auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r))
        if (SceneObject* root = skinned->rootBone.get()) return root->transform().LocalToWorldMatrix();
    return r.transform().LocalToWorldMatrix();
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->generation_ = gl::BeginContext();
    r->lit_.id = gl::LinkProgram(kSurfaceVertex, kSurfaceFragment, "surface", error);
    if (!r->lit_.id) return nullptr;
    r->sky_.id = gl::LinkProgram(kSkyVertex, kSkyFragment, "sky", error);
    if (!r->sky_.id) return nullptr;
    Program& p = r->lit_;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.viewProj = at("uViewProj");
    p.normalMat = at("uNormalMat");
    p.color = at("uColor");
    p.emission = at("uEmission");
    p.lit = at("uLit");
    p.hasTex = at("uHasTex");
    p.tex = at("uTex");
    p.lightDir = at("uLightDir");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.fog = at("uFog");
    p.fogColor = at("uFogColor");
    p.fogStart = at("uFogStart");
    p.fogEnd = at("uFogEnd");
    p.camPos = at("uCamPos");
    p.camForward = at("uCamForward");
    p.depthMode = at("uDepthMode");
    p.farClip = at("uFar");
    SkyProgram& s = r->sky_;
    s.invViewProj = glGetUniformLocation(s.id, "uInvViewProj");
    s.camPos = glGetUniformLocation(s.id, "uCamPos");
    s.zenith = glGetUniformLocation(s.id, "uZenith");
    s.horizon = glGetUniformLocation(s.id, "uHorizon");
    s.ground = glGetUniformLocation(s.id, "uGround");
    glGenVertexArrays(1, &r->emptyVao_);
    glGenTextures(1, &r->whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, r->whiteTexture_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return r;
}

GlRenderer::~GlRenderer() {
    if (lit_.id) glDeleteProgram(lit_.id);
    if (sky_.id) glDeleteProgram(sky_.id);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    gl::EndContext();
}

void GlRenderer::Upload(Mesh& mesh) {
    Mesh::GlBuffers& b = mesh.gl;
    if (b.vao && b.generation == generation_ && b.version == mesh.version) return;
    if (b.generation != generation_) b = Mesh::GlBuffers{};
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    b.generation = generation_;
    b.version = mesh.version;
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

void GlRenderer::DrawSky(const Camera& camera, const RenderLook& look) {
    const Material& m = *look.sky;
    glUseProgram(sky_.id);
    const Mat4 inv = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
    glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    const Vec3 camPos = camera.transform().position();
    glUniform3fv(sky_.camPos, 1, glm::value_ptr(camPos));
    const Vec3 zenith = Rgb(m.color), horizon = Rgb(m.horizonColor), ground = Rgb(m.groundColor);
    glUniform3fv(sky_.zenith, 1, glm::value_ptr(zenith));
    glUniform3fv(sky_.horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(sky_.ground, 1, glm::value_ptr(ground));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // the covering triangle winds the other way from our meshes
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlRenderer::RenderCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers,
                              const RenderLook& look, const ShaderGlobals& globals, int screenWidth,
                              int screenHeight) {
    RenderTexture* target = camera.targetTexture.get();
    int width = screenWidth, height = screenHeight;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->GlFramebuffer());
        width = target->width();
        height = target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    const bool depthPass = camera.replacementShader == "depth";
    glDepthMask(GL_TRUE);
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
    if (!depthPass && camera.clear == CameraClear::Sky && look.sky) DrawSky(camera, look);

    const Mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vec3 camPos = camera.transform().position();
    const Vec3 camForward = camera.transform().Forward();

    Vec3 lightDir(0, -1, 0);
    Vec3 lightColor(0);
    for (Light* light : Engine::Current().FindAll<Light>())
        if (light->isActiveAndEnabled()) {
            lightDir = light->transform().Forward();
            lightColor = Rgb(light->color) * light->intensity;
            break;
        }

    glUseProgram(lit_.id);
    glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(lit_.lightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(lit_.lightColor, 1, glm::value_ptr(lightColor));
    const Vec3 ambient = Rgb(look.ambient);
    glUniform3fv(lit_.ambient, 1, glm::value_ptr(ambient));
    glUniform1i(lit_.fog, look.fog ? 1 : 0);
    const Vec3 fogColor = Rgb(look.fogColor);
    glUniform3fv(lit_.fogColor, 1, glm::value_ptr(fogColor));
    glUniform1f(lit_.fogStart, look.fogStart);
    glUniform1f(lit_.fogEnd, look.fogEnd);
    glUniform3fv(lit_.camPos, 1, glm::value_ptr(camPos));
    glUniform3fv(lit_.camForward, 1, glm::value_ptr(camForward));
    glUniform1i(lit_.depthMode, depthPass ? 1 : 0);
    glUniform1f(lit_.farClip, camera.farClip);
    glUniform1i(lit_.tex, 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise in our axes; the z flip into GL's eye space mirrors that.
    glFrontFace(GL_CW);

    struct Draw {
        MeshRenderer* renderer;
        Mesh* mesh;
        Mat4 model;
        float distance;
    };
    std::vector<Draw> opaque, transparent;
    for (MeshRenderer* r : renderers) {
        if (!(camera.cullingMask & (1 << r->object().layer()))) continue;
        Mesh* mesh = r->DrawMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4 model = RendererMatrix(*r);
        const bool blended = !depthPass && r->SharedMaterial().IsTransparent();
        (blended ? transparent : opaque).push_back({r, mesh, model, glm::distance(Vec3(model[3]), camPos)});
    }
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

    auto draw = [&](const Draw& d) {
        const Material& m = d.renderer->SharedMaterial();
        Color c = m.color;
        const Color tint = d.renderer->color;
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        if (!m.globalColor.empty()) {
            auto it = globals.colors.find(m.globalColor);
            if (it != globals.colors.end())
                c = {c.r * it->second.r, c.g * it->second.g, c.b * it->second.b, c.a * it->second.a};
        }
        glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(d.model));
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(lit_.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform4f(lit_.color, c.r, c.g, c.b, c.a);
        glUniform3f(lit_.emission, m.emission.r, m.emission.g, m.emission.b);
        glUniform1i(lit_.lit, m.shader == ShaderKind::Lit ? 1 : 0);
        unsigned int tex = m.texture ? m.texture.get()->GlId() : 0;
        glUniform1i(lit_.hasTex, tex ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture_);
        Upload(*d.mesh);
        glBindVertexArray(d.mesh->gl.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    };

    glDisable(GL_BLEND);
    for (const Draw& d : opaque) draw(d);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Draw& d : transparent) draw(d);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    if (target) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::BindScreen(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void GlRenderer::ClearScreen() {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Image GlRenderer::ReadPixels(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) std::copy_n(&raw[(height - 1 - y) * row], row, &image.rgba[y * row]);
    return image;
}

}  // namespace engine
