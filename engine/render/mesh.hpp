#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

// The built-in shapes. Sizes: box 1 x 1 x 1; sphere diameter 1; cylinder and capsule
// diameter 1 and height 2 (along y); cone base diameter 1, height 1, apex up; quad 1 x 1 in the
// xy plane facing -z (toward a camera looking along +z). All are centred on the origin.
enum class MeshKind { Box, Cylinder, Cone, Sphere, Capsule, Quad };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length, pointing out of the shape
    Vec2 uv;
};

// Triangles are wound so that Cross(b - a, c - a) points out of the shape: clockwise as seen
// from outside in the engine's left-handed axes.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData BuildMesh(MeshKind kind);
// The process-wide shared copy of a built-in shape, built on first use.
const MeshData& GetMesh(MeshKind kind);

}  // namespace engine
