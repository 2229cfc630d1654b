#pragma once

#include <array>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

namespace engine {

// A 4x4 matrix in column-major order, as GL takes it. Transforms follow the engine's axes (x
// right, y up, z forward); projections map a camera looking along +z to GL clip space.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    static Mat4 Identity() { return {}; }
    // Scale first, then rotation, then translation.
    static Mat4 TRS(Vec3 translation, Quat rotation, Vec3 scale);
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // Pixels with the origin at the bottom-left onto clip space.
    static Mat4 Orthographic(float width, float height);
    // World to the space of a viewer at `eye` turned by `rotation`.
    static Mat4 View(Vec3 eye, Quat rotation);

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Vec3 Column(int col) const { return {at(0, col), at(1, col), at(2, col)}; }
    // Determinant of the upper 3x3: negative for a mirroring transform.
    float Determinant3() const;
    // The upper 3x3 that carries normals (inverse transpose, up to a positive factor),
    // column-major.
    std::array<float, 9> NormalMatrix() const;
};

}  // namespace engine
