#include "engine/render/mesh.hpp"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole on round shapes (even, so capsules split cleanly)
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;

using Index = std::uint32_t;

Index Count(const MeshData& mesh) {
    return static_cast<Index>(mesh.vertices.size());
}

// A quad a-b-c-d given clockwise as seen from outside.
void AddQuad(MeshData& mesh, Index a, Index b, Index c, Index d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

Vec3 Around(float angle, float radius, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

MeshData Box() {
    MeshData mesh;
    mesh.vertices.reserve(24);
    mesh.indices.reserve(36);
    struct Face {
        Vec3 normal, right, up;  // as a viewer facing the face from outside sees them
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        Index base = Count(mesh);
        const std::array<Vec2, 4> corners{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
        for (Vec2 c : corners) {
            Vec3 p = (f.normal + f.right * c.x + f.up * c.y) * 0.5f;
            mesh.vertices.push_back({p, f.normal, {(c.x + 1) * 0.5f, (c.y + 1) * 0.5f}});
        }
        AddQuad(mesh, base, base + 1, base + 2, base + 3);
    }
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    const std::array<Vec2, 4> corners{{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}};
    for (Vec2 c : corners)
        mesh.vertices.push_back({{c.x, c.y, 0}, {0, 0, -1}, {c.x + 0.5f, c.y + 0.5f}});
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshData& mesh, float y, float facing) {
    Index centre = Count(mesh);
    mesh.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    for (int i = 0; i <= kSegments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / kSegments;
        Vec3 p = Around(a, 0.5f, y);
        mesh.vertices.push_back({p, {0, facing, 0}, {0.5f + p.x, 0.5f + p.z}});
    }
    for (Index i = 0; i < kSegments; ++i) {
        Index a = centre + 1 + i, b = a + 1;
        if (facing > 0)
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    }
}

MeshData Cylinder() {
    MeshData mesh;
    // The side's two rows, then two caps of a centre and a rim each.
    mesh.vertices.reserve(2 * (kSegments + 1) + 2 * (kSegments + 2));
    mesh.indices.reserve(6 * kSegments + 2 * 3 * kSegments);
    for (int i = 0; i <= kSegments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / kSegments;
        Vec3 n = Around(a, 1, 0);
        float u = static_cast<float>(i) / kSegments;
        mesh.vertices.push_back({Around(a, 0.5f, -1), n, {u, 0}});
        mesh.vertices.push_back({Around(a, 0.5f, 1), n, {u, 1}});
    }
    for (Index i = 0; i < kSegments; ++i) {
        Index b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        AddQuad(mesh, b1, t1, t0, b0);  // a growing angle runs to the viewer's left
    }
    AddCap(mesh, 1, 1);
    AddCap(mesh, -1, -1);
    return mesh;
}

MeshData Cone() {
    MeshData mesh;
    // The rim, the apexes, then the base cap.
    mesh.vertices.reserve((kSegments + 1) + kSegments + (kSegments + 2));
    mesh.indices.reserve(3 * kSegments + 3 * kSegments);
    // The side normal leans up by the slope: rise 0.5 over run 1 (radius 0.5, height 1).
    const float ny = 0.5f / std::sqrt(1.25f), nr = 1.0f / std::sqrt(1.25f);
    for (int i = 0; i <= kSegments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / kSegments;
        float u = static_cast<float>(i) / kSegments;
        mesh.vertices.push_back({Around(a, 0.5f, -0.5f), Around(a, nr, ny), {u, 0}});
    }
    // One apex vertex per segment, with the normal of the segment's middle, so shading is smooth.
    for (int i = 0; i < kSegments; ++i) {
        float a = kTwoPi * (static_cast<float>(i) + 0.5f) / kSegments;
        mesh.vertices.push_back(
            {{0, 0.5f, 0}, Around(a, nr, ny), {(static_cast<float>(i) + 0.5f) / kSegments, 1}});
    }
    for (Index i = 0; i < kSegments; ++i) {
        Index apex = kSegments + 1 + i;
        mesh.indices.insert(mesh.indices.end(), {i + 1, apex, i});
    }
    AddCap(mesh, -0.5f, -1);
    return mesh;
}

// Latitude rings from the top pole to the bottom one. A capsule splits the sphere at its
// equator and moves the halves apart by `halfLength` each, so the band between is its cylinder.
MeshData RoundBody(float halfLength) {
    MeshData mesh;
    struct Ring {
        float polar;  // 0 at the top pole, pi at the bottom
        float offset;
    };
    std::vector<Ring> rings;
    for (int r = 0; r <= kRings; ++r) {
        float polar = kPi * static_cast<float>(r) / kRings;
        if (halfLength > 0 && r == kRings / 2) {
            rings.push_back({polar, halfLength});
            rings.push_back({polar, -halfLength});
        } else {
            rings.push_back({polar, r < kRings / 2 ? halfLength : -halfLength});
        }
    }
    const float height = 1 + 2 * halfLength;
    // Room for every row as a band of quads, a little more than the poles take.
    mesh.vertices.reserve(rings.size() * (kSegments + 1));
    mesh.indices.reserve((rings.size() - 1) * 6 * kSegments);
    for (const Ring& ring : rings) {
        float y = std::cos(ring.polar), radius = std::sin(ring.polar);
        for (int i = 0; i <= kSegments; ++i) {
            float a = kTwoPi * static_cast<float>(i) / kSegments;
            Vec3 n = Around(a, radius, y);
            Vec3 p = n * 0.5f + Vec3{0, ring.offset, 0};
            mesh.vertices.push_back(
                {p, n.Normalized(), {static_cast<float>(i) / kSegments, 0.5f + p.y / height}});
        }
    }
    // At a pole the vertices coincide; its rows give one triangle per segment, not two.
    const Index stride = kSegments + 1;
    const Index last = static_cast<Index>(rings.size()) - 1;
    for (Index r = 0; r < last; ++r) {
        for (Index i = 0; i < kSegments; ++i) {
            Index t0 = r * stride + i, t1 = t0 + 1, b0 = t0 + stride, b1 = b0 + 1;
            if (r == 0)
                mesh.indices.insert(mesh.indices.end(), {b1, t0, b0});
            else if (r + 1 == last)
                mesh.indices.insert(mesh.indices.end(), {b1, t1, t0});
            else
                AddQuad(mesh, b1, t1, t0, b0);
        }
    }
    // The pole normals: straight up and down, not the ring formula's zero-length vector.
    for (Index i = 0; i < stride; ++i) {
        mesh.vertices[i].normal = Vec3::Up();
        mesh.vertices[last * stride + i].normal = Vec3::Down();
    }
    return mesh;
}

}  // namespace

MeshData BuildMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Cylinder:
            return Cylinder();
        case MeshKind::Cone:
            return Cone();
        case MeshKind::Sphere:
            return RoundBody(0);
        case MeshKind::Capsule:
            return RoundBody(0.5f);
        case MeshKind::Quad:
            return Quad();
    }
    return {};
}

const MeshData& GetMesh(MeshKind kind) {
    static const std::array<MeshData, 6> meshes{
        BuildMesh(MeshKind::Box),    BuildMesh(MeshKind::Cylinder), BuildMesh(MeshKind::Cone),
        BuildMesh(MeshKind::Sphere), BuildMesh(MeshKind::Capsule),  BuildMesh(MeshKind::Quad)};
    return meshes[static_cast<std::size_t>(kind)];
}

}  // namespace engine
