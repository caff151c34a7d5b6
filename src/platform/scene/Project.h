// ProjectSettings: tags, layers, the layer collision matrix and gravity from content/project.json.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/ContentError.h"

namespace engine {

struct ProjectSettings {
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;

    std::vector<std::string> tags;                          // declared tags, the built-in ones first
    std::array<std::string, kLayerCount> layers;            // names; empty for unnamed layers
    std::array<std::uint32_t, kLayerCount> collisionMasks;  // bit j of [i]: layers i and j collide
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    Json raw = Json::object();  // the whole file, for module settings (navigation, rendering)

    ProjectSettings();
    bool HasTag(std::string_view tag) const;
    /// Layer index by name, or -1.
    int NameToLayer(std::string_view name) const;
    bool LayersCollide(int a, int b) const { return (collisionMasks[a] >> b) & 1u; }

    /// Parses project.json: {"tags": [...], "layers": {"12": "Hittable"}, "ignoreCollisions": [[a, b]],
    /// "gravity": [x, y, z]}; everything else is kept in raw for the modules that read it.
    static ProjectSettings FromJson(const Json& json, const std::string& file);
};

}  // namespace engine
