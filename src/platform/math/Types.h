// Math value types used across the engine: vectors, rotations and matrices (glm underneath).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
/// Unit quaternion; glm stores it as (w, x, y, z) in its constructor.
using Quat = glm::quat;
using Mat4 = glm::mat4;

}  // namespace engine
