// Mesh: triangle geometry (positions, normals, texture coordinates) and the built-in shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Fields.h"

namespace engine {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    /// Bumped on every edit so the renderer re-uploads.
    std::uint64_t version = 1;

    /// A built-in shape by name ("cube", "sphere", "cylinder", "capsule", "plane", "quad"), shared;
    /// null for an unknown name.
    static std::shared_ptr<Mesh> Builtin(std::string_view name);
    static const std::vector<std::string>& BuiltinNames();

    /// Corners of the axis-aligned box around the vertices.
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
    /// That box as centre and half size, kept until the next edit (version).
    struct Bounds {
        Vec3 centre{0.0f};
        Vec3 halfSize{0.0f};
    };
    const Bounds& LocalBounds() const;

    /// A cheaper mesh of the same shape, drawn while this one covers few pixels; dropped by an edit.
    void SetCoarse(std::shared_ptr<Mesh> coarse);
    Mesh* Coarse() const;

    /// GL buffers owned by the renderer, keyed by the context generation.
    struct GlBuffers {
        unsigned int vao = 0, vbo = 0, ibo = 0;
        std::uint64_t generation = 0;
        std::uint64_t version = 0;
    };
    GlBuffers gl;

private:
    std::shared_ptr<Mesh> coarse_;
    std::uint64_t coarseFor_ = 0;  // the version it stands in for
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
};

/// A mesh field in content: the name of a built-in shape; an unknown name is a content error.
struct MeshName {
    std::string name;
    std::shared_ptr<Mesh> mesh;
};

template <>
struct FieldCodec<MeshName> {
    static void Read(const Json& j, MeshName& v, LoadContext& c);
    static Json Write(const MeshName& v, const DumpContext&) { return v.name; }
};

}  // namespace engine
