/*
 * Builds transforms and projections for column vectors, so in a product the right-hand matrix
 * applies first. Each builder starts from the identity and overwrites only the cells it needs.
 */
#include "engine/render/mat4.hpp"

#include <cmath>

namespace engine {

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    // Each column is where a unit axis lands after scaling and rotation.
    Vec3 axes[3] = {r * Vec3::Right() * s.x, r * Vec3::Up() * s.y, r * Vec3::Forward() * s.z};
    for (int c = 0; c < 3; ++c) {
        out.at(0, c) = axes[c].x;
        out.at(1, c) = axes[c].y;
        out.at(2, c) = axes[c].z;
    }
    out.at(0, 3) = t.x;
    out.at(1, 3) = t.y;
    out.at(2, 3) = t.z;
    return out;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 out;
    float cot = 1.0f / std::tan(fovY * 0.5f * kDegToRad);
    out.at(0, 0) = cot / aspect;
    out.at(1, 1) = cot;
    // Depth: near maps to -1, far to +1; w carries the forward distance.
    out.at(2, 2) = (f + n) / (f - n);
    // With near 1 and far 3 the depth row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 /
    // 3 = 1.
    out.at(2, 3) = -2 * f * n / (f - n);
    out.at(3, 2) = 1;
    // Clears the identity's 1, leaving w equal to z alone.
    out.at(3, 3) = 0;
    return out;
}

Mat4 Mat4::Orthographic(float width, float height) {
    Mat4 out;
    out.at(0, 0) = 2 / width;
    out.at(1, 1) = 2 / height;
    out.at(2, 2) = -1;
    // Shifts the scaled range: x = 0 lands on -1 and x = width on 2 - 1 = 1.
    out.at(0, 3) = -1;
    out.at(1, 3) = -1;
    return out;
}

Mat4 Mat4::View(Vec3 eye, Quat rotation) {
    Quat inv = rotation.Inverse();
    Mat4 out = TRS({}, inv, Vec3::One());
    // Undoing a rotation followed by a move means moving back first, so the eye offset is itself
    // turned by the inverse.
    Vec3 t = inv * -eye;
    out.at(0, 3) = t.x;
    out.at(1, 3) = t.y;
    out.at(2, 3) = t.z;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += at(r, k) * o.at(k, c);
            out.at(r, c) = sum;
        }
    return out;
}

// Ignores the bottom row and does no divide by w, so it suits affine transforms, not perspective
// ones.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return MultiplyVector(p) + Column(3);
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return Column(0) * v.x + Column(1) * v.y + Column(2) * v.z;
}

float Mat4::Determinant3() const {
    return Vec3::Dot(Column(0), Vec3::Cross(Column(1), Column(2)));
}

std::array<float, 9> Mat4::NormalMatrix() const {
    // The cofactor matrix is the inverse transpose scaled by the determinant; the sign keeps
    // normals pointing outward under mirroring transforms.
    Vec3 a = Column(0), b = Column(1), c = Column(2);
    // Scale (2, 1, 1) gives the diagonal (1, 2, 2), proportional to the inverse (0.5, 1, 1). The
    // results are not unit length.
    Vec3 ca = Vec3::Cross(b, c), cb = Vec3::Cross(c, a), cc = Vec3::Cross(a, b);
    float sign = Determinant3() < 0 ? -1.0f : 1.0f;
    return {ca.x * sign, ca.y * sign, ca.z * sign, cb.x * sign, cb.y * sign,
            cb.z * sign, cc.x * sign, cc.y * sign, cc.z * sign};
}

}  // namespace engine
