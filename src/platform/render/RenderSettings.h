// RenderSettings: the running scene's look (sky, ambient light, fog) and the global shader values.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace engine {

/// Loaded from a scene's "settings": {"render": {"sky": {"asset": "materials/sky"}, "ambient":
/// [0.4, 0.4, 0.45], "fog": {"enabled": true, "color": [...], "start": 40, "end": 200}}} when the scene
/// becomes active; code may change them at any time.
struct RenderLook {
    std::shared_ptr<Material> sky;  // null: the cameras' background colour
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

/// Static access to the running engine's look, like the gameplay code expects it.
class RenderSettings {
public:
    static RenderLook& Look();
    static void SetSkybox(std::shared_ptr<Material> sky) { Look().sky = std::move(sky); }
    static void SetAmbientLight(Color c) { Look().ambient = c; }
    static void SetFog(bool on) { Look().fog = on; }
    static void SetFogColor(Color c) { Look().fogColor = c; }
    static void SetFogStart(float d) { Look().fogStart = d; }
    static void SetFogEnd(float d) { Look().fogEnd = d; }
};

/// Named colours and numbers every material can read (a building tint, the fog height, ...).
class Shader {
public:
    /// Sets a global colour for every material (e.g. "_BuildingColor").
    static void SetGlobalColor(const std::string& name, Color value);
    static void SetGlobalFloat(const std::string& name, float value);
    /// The global colour, white when unset.
    static Color GetGlobalColor(const std::string& name);
    /// The global number, 0 when unset.
    static float GetGlobalFloat(const std::string& name);
};

struct ShaderGlobals {
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace engine
