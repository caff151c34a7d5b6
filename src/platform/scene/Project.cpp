// Project settings: tags, layer names, the collision matrix and gravity.
#include "platform/scene/Project.h"

#include <algorithm>

#include "platform/scene/Fields.h"

namespace engine {

// Starts from built-in tags, layer names and a full collision matrix, then lets a project file
// change them section by section. FromJson default-constructs the settings, so a section absent
// from the file keeps its defaults. Layer names are read before the collision pairs because a pair
// may name a layer the same file declares. A failed check throws, so the caller never receives
// half-read settings.
ProjectSettings::ProjectSettings() {
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    collisionMasks.fill(0xFFFFFFFFu);
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Unnamed slots are skipped, so an empty name gives -1 instead of matching slot 3. If two layers
// share a name, the lowest index wins.
int ProjectSettings::NameToLayer(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i)
        if (!layers[i].empty() && layers[i] == name) return i;
    return -1;
}

ProjectSettings ProjectSettings::FromJson(const Json& json, const std::string& file) {
    ProjectSettings s;
    if (!json.is_object()) throw ContentError(file, "", "expected an object");
    s.raw = json;
    // Throws on each call, so the code after a check can rely on the shape it tested.
    auto fail = [&](const std::string& path, const std::string& message) {
        throw ContentError(file, path, message);
    };
    if (json.contains("tags")) {
        const Json& tags = json["tags"];
        if (!tags.is_array()) fail("tags", "expected an array of names");
        for (const Json& t : tags) {
            if (!t.is_string()) fail("tags", "expected an array of names");
            // A tag already present, built-in or repeated in the file, is not added twice.
            if (!s.HasTag(t.get<std::string>())) s.tags.push_back(t.get<std::string>());
        }
    }
    if (json.contains("layers")) {
        const Json& layers = json["layers"];
        if (!layers.is_object()) fail("layers", "expected {\"index\": \"name\"}");
        for (const auto& [key, value] : layers.items()) {
            int index = -1;
            // stoi throws on a key such as "abc"; index then stays -1 and the range check below
            // reports the key.
            try {
                index = std::stoi(key);
            } catch (...) {
            }
            if (index < 0 || index >= kLayerCount || !value.is_string())
                fail("layers." + key, "expected a layer index 0..31 with a name");
            s.layers[index] = value.get<std::string>();
        }
    }
    auto layerOf = [&](const Json& j, const std::string& path) {
        int layer = j.is_number_integer() ? j.get<int>()
                    : j.is_string()       ? s.NameToLayer(j.get<std::string>())
                                          : -1;
        if (layer < 0 || layer >= kLayerCount) fail(path, "unknown layer " + j.dump());
        return layer;
    };
    if (json.contains("ignoreCollisions")) {
        const Json& pairs = json["ignoreCollisions"];
        if (!pairs.is_array()) fail("ignoreCollisions", "expected an array of layer pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::string path = "ignoreCollisions[" + std::to_string(i) + "]";
            if (!pairs[i].is_array() || pairs[i].size() != 2) fail(path, "expected a pair of layers");
            const int a = layerOf(pairs[i][0], path);
            const int b = layerOf(pairs[i][1], path);
            // Both rows are cleared to keep the matrix symmetric: the pair [8, 12] clears bit 12
            // of row 8 and bit 8 of row 12. A pair such as [8, 8] stops a layer colliding with
            // itself.
            s.collisionMasks[a] &= ~(1u << b);
            s.collisionMasks[b] &= ~(1u << a);
        }
    }
    if (json.contains("gravity")) {
        LoadContext context{nullptr, file, "gravity"};
        FieldCodec<Vec3>::Read(json["gravity"], s.gravity, context);
    }
    return s;
}

}  // namespace engine
