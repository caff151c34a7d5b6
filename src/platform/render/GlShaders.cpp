// GlShaders: one prelude (lighting, per-level linear fog, the level look's height fog) and a main per
// material shader, compiled per variant.
#include "platform/render/GlShaders.h"

namespace engine::gl {
namespace {

// Holds the GLSL text of the renderer's shader stages and assembles the variant-dependent fragment
// stages on request. A surface fragment is a header with the version and the TEXTURED and FOG
// defines, then kFog, kPrelude and one main, in that order, because each part uses names that the
// earlier ones declare. Particles reuse the header and kFog but bring their own inputs and output.
// The vertex, sky and depth sources are complete and carry their own #version line. A vertex stage
// paired with kFog must write vWorld, from which the fog is worked out.
constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vLight;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // One directional light and no highlight: lit per vertex, which is exact on flat faces and
    // keeps the per-pixel work (where the software rasteriser spends its time) small.
    float diffuse = max(dot(normalize(uNormalMat * aNormal), -uLightDir), 0.0);
    vLight = uAmbient + uLightColor * diffuse;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

// Fogged(c) for a fragment at vWorld, by the FOG variant; shared by the surfaces and the particles.
constexpr const char* kFog = R"(in vec3 vWorld;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
// The level look's fog: thick below _HeightOffset, gone _HeightRange above it, ramping in over the
// squared camera distance.
uniform vec4 _FogColor;
uniform float _HeightOffset;
uniform float _HeightRange;
uniform float _NearDistanceSqr;
uniform float _FarDistanceSqr;

vec3 Fogged(vec3 c) {
#if FOG == 2
    vec3 toEye = vWorld - uCamPos;
    float byDistance =
        clamp((dot(toEye, toEye) - _NearDistanceSqr) / (_FarDistanceSqr - _NearDistanceSqr), 0.0, 1.0);
    float byHeight = clamp((_HeightOffset + _HeightRange - vWorld.y) / max(_HeightRange, 1e-4), 0.0, 1.0);
    return mix(c, _FogColor.rgb, byDistance * byHeight * _FogColor.a);
#elif FOG == 1
    float eyeDepth = dot(vWorld - uCamPos, uCamForward);
    float keep = clamp((uFogEnd - eyeDepth) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
    return mix(uFogColor, c, keep);
#else
    return c;
#endif
}
)";

// Compiled once per variant (see SurfaceVariant): TEXTURED samples the material's texture, FOG picks
// none (0), the scene's linear fog (1) or the level look's height fog (2). Branching on uniforms
// instead costs the software rasteriser both sides on every pixel.
constexpr const char* kPrelude = R"(in vec3 vLight;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform float uTime;
out vec4 fragColor;

vec4 Facade() {
#if TEXTURED
    return texture(uTex, vUv);
#else
    return vec4(1.0);
#endif
}

vec4 BaseColor() {
    return uColor * Facade();
}

vec3 Lit(vec3 albedo) {
    return albedo * vLight;
}

)";

// Emission is added after the light, so it shows on unlit faces, but before the fog, so it still
// fades with distance. Fog leaves alpha alone.
constexpr const char* kLitFragment = R"(
void main() {
    vec4 base = BaseColor();
    fragColor = vec4(Fogged(Lit(base.rgb) + uEmission), base.a);
}
)";

// Never reads vLight, so the light and ambient uniforms have no effect on it.
constexpr const char* kUnlitFragment = R"(
void main() {
    vec4 base = BaseColor();
    fragColor = vec4(Fogged(base.rgb + uEmission), base.a);
}
)";

// A facade colour within 0.08 of the reference is all glass, one 0.2 or more away is all wall, and
// 0.14 gives an even mix. The pane adds the difference between the two glass colours to the
// facade, which keeps the texture's own variation; it is clamped at 0 because that difference can
// be negative. uColor and _BuildingColor tint only the wall.
constexpr const char* kBuildingFragment = R"(
uniform vec4 _BuildingColor;
uniform vec4 _GlassRefColor;
uniform vec4 _GlassColor;
void main() {
    vec4 facade = Facade();
    // Glass is what in the facade is close to the reference colour; it shifts to the level's glass
    // when the level asks for another one, and is wall like the rest otherwise.
    float glass = 1.0 - smoothstep(0.08, 0.2, distance(facade.rgb, _GlassRefColor.rgb));
    glass *= step(1e-3, distance(_GlassColor.rgb, _GlassRefColor.rgb));
    vec3 wall = facade.rgb * uColor.rgb * _BuildingColor.rgb;
    vec3 pane = max(facade.rgb + _GlassColor.rgb - _GlassRefColor.rgb, 0.0);
    vec3 c = Lit(mix(wall, pane, glass)) + uEmission;
    fragColor = vec4(Fogged(c), uColor.a * facade.a);
}
)";

// With a perspective view clip.w is the eye depth of the water point, so under - clip.w is the gap
// to what the depth camera saw. With far 100, a stored 0.2 and clip.w 19.25 the gap is 0.75; a
// _FoamDepth of 1.5 turns that into 0.5. A negative gap, where something rises above the water,
// gives 1. Points behind or outside that view count as deep. A far of 0 skips the lookups. The
// loop's angle step is an eighth of a turn, so its samples circle the point.
constexpr const char* kWaterFragment = R"(
// Eye depth / far of what the depth camera saw, and that camera's view.
uniform sampler2D _CameraDepthTexture;
uniform mat4 _CameraDepthTexture_ViewProj;
uniform float _CameraDepthTexture_Far;
uniform vec4 _ShallowColor;
uniform float _FoamDepth;

// 1 where something lies within _FoamDepth under the surface at p (or breaks it), 0 over deep water.
float Shallowness(vec3 p) {
    vec4 clip = _CameraDepthTexture_ViewProj * vec4(p, 1.0);
    if (clip.w <= 0.0) return 0.0;
    vec2 ndc = clip.xy / clip.w;
    if (abs(ndc.x) > 1.0 || abs(ndc.y) > 1.0) return 0.0;
    float under = texture(_CameraDepthTexture, ndc * 0.5 + 0.5).r * _CameraDepthTexture_Far;
    return 1.0 - smoothstep(0.0, max(_FoamDepth, 1e-3), under - clip.w);
}

void main() {
    float shallow = 0.0;
    if (_CameraDepthTexture_Far > 0.0) {
        shallow = Shallowness(vWorld);
        // A softer ring around whatever stands in the water, which the view from above hides.
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.785398;
            vec3 around = vWorld + vec3(cos(a), 0.0, sin(a)) * _FoamDepth;
            shallow = max(shallow, 0.6 * Shallowness(around));
        }
    }
    float ripple = 0.5 + 0.5 * sin(dot(vWorld.xz, vec2(0.9, 1.3)) + uTime * 2.0);
    vec4 water = mix(uColor, _ShallowColor, shallow * (0.85 + 0.15 * ripple));
    fragColor = vec4(Fogged(Lit(water.rgb) + uEmission), water.a);
}
)";

// Depth is measured along uCamForward, not as straight-line distance, which lets the water shader
// compare it with clip.w. With uFar 200, a point 50 units ahead stores 0.25; anything beyond uFar
// stores 1.
constexpr const char* kDepthFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform float uFar;
out vec4 fragColor;
void main() {
    float eyeDepth = dot(vWorld - uCamPos, uCamForward);
    fragColor = vec4(vec3(clamp(eyeDepth / uFar, 0.0, 1.0)), 1.0);
}
)";

// Needs no vertex attributes, just a draw of three vertices: IDs 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3). Depth comes out as exactly 1, so against a buffer cleared to 1 it passes a
// less-or-equal test but not a strict less.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, at the far plane.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Takes the pixel's far-plane point back to world space, where the divide by w is required, and
// uses the ray from the camera to it. The square root makes the gradient change fastest near the
// horizon: dir.y 0.25 is already halfway to the zenith colour.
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

// One instance per particle: its centre, size and colour; the four corners come from gl_VertexID.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    vec3 world = aCentreSize.xyz + (corner.x * uCamRight + corner.y * uCamUp) * (0.5 * aCentreSize.w);
    vCorner = corner;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// A round, soft-edged spot: full colour at the centre, fading to nothing at the quad's inscribed circle.
constexpr const char* kParticleFragment = R"(in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float falloff = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
    float alpha = vColor.a * falloff * falloff;
    if (alpha <= 0.002) discard;
    fragColor = vec4(Fogged(vColor.rgb), alpha);
}
)";

std::string Header(bool textured, FogMode fog) {
    // GLSL wants #version ahead of everything else, so this text must stay in front when sources
    // are joined.
    std::string header = "#version 330 core\n#define TEXTURED ";
    header += textured ? "1" : "0";
    header += "\n#define FOG ";
    // The enum's number is what the #if FOG tests in kFog compare with, so FogMode's values and
    // those tests must change together.
    header += std::to_string(static_cast<int>(fog));
    header += "\n";
    return header;
}

}  // namespace

// The stage has no TEXTURED or FOG switches, so one source serves every surface variant and the
// depth shader too.
const char* SurfaceVertexSource() {
    return kSurfaceVertex;
}

std::string SurfaceFragmentSource(ShaderKind kind, SurfaceVariant variant) {
    // Returned before any joining, since this source already has its #version and declares its own
    // vWorld and fragColor; the variant is ignored.
    if (kind == ShaderKind::Depth) return kDepthFragment;
    // Lit is the fallback: a kind without a branch below gets the lit main.
    const char* main = kLitFragment;
    if (kind == ShaderKind::Unlit) main = kUnlitFragment;
    if (kind == ShaderKind::Building) main = kBuildingFragment;
    if (kind == ShaderKind::Water) main = kWaterFragment;
    return Header(variant.textured, variant.fog) + kFog + kPrelude + main;
}

const char* SkyVertexSource() {
    return kSkyVertex;
}

const char* SkyFragmentSource() {
    return kSkyFragment;
}

const char* ParticleVertexSource() {
    return kParticleVertex;
}

std::string ParticleFragmentSource(FogMode fog) {
    // kPrelude stays out because it declares fragColor a second time and inputs the particle
    // vertex stage does not write. Without it nothing tests TEXTURED, so false is just a filler.
    return Header(false, fog) + kFog + kParticleFragment;
}

}  // namespace engine::gl
