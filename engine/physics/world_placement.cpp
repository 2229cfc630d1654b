#include "engine/physics/world_placement.hpp"

#include <cstring>

#include "engine/scene/node.hpp"

namespace engine {

namespace {

// S⁻¹ R⁻¹ (x − t): the inverse of one node's local placement, for a scale with no zero.
Mat4 InverseLocal(const SceneNode& n) {
    const Quat unrotate = n.localRotation.Inverse();
    const Vec3 inv{1 / n.localScale.x, 1 / n.localScale.y, 1 / n.localScale.z};
    Mat4 m;
    const Vec3 columns[3] = {unrotate * Vec3::Right(), unrotate * Vec3::Up(),
                             unrotate * Vec3::Forward()};
    for (int c = 0; c < 3; ++c) {
        const Vec3 col = Vec3::Scale(columns[c], inv);
        m.at(0, c) = col.x;
        m.at(1, c) = col.y;
        m.at(2, c) = col.z;
    }
    const Vec3 t = Vec3::Scale(unrotate * -n.localPosition, inv);
    m.at(0, 3) = t.x;
    m.at(1, 3) = t.y;
    m.at(2, 3) = t.z;
    return m;
}

}  // namespace

void WorldPlacement::Update(const SceneNode& node) {
    if (!Matches(node)) Recompute(node);
}

bool WorldPlacement::Matches(const SceneNode& node) const {
    int i = 0;
    for (const SceneNode* n = &node; n; n = n->parent(), ++i) {
        if (i >= depth_) return false;
        // Bitwise: the same bits give the same placement, and the compare is three loads.
        const Local& c = chain_[static_cast<std::size_t>(i)];
        if (std::memcmp(&c.position, &n->localPosition, sizeof(Vec3)) != 0 ||
            std::memcmp(&c.rotation, &n->localRotation, sizeof(Quat)) != 0 ||
            std::memcmp(&c.scale, &n->localScale, sizeof(Vec3)) != 0)
            return false;
    }
    return i == depth_;
}

void WorldPlacement::Recompute(const SceneNode& node) {
    toWorld_ = Mat4::Identity();
    toLocal_ = Mat4::Identity();
    lossyScale_ = Vec3::One();
    flat_ = false;
    int depth = 0;
    for (const SceneNode* n = &node; n; n = n->parent())
        ++depth;
    depth_ = depth <= kMaxCachedDepth ? depth : -1;
    Accumulate(node, 0);
    maxStretchSquared_ = 0;
    for (int c = 0; c < 3; ++c)
        maxStretchSquared_ += toWorld_.Column(c).SqrLength();
}

void WorldPlacement::Accumulate(const SceneNode& n, int fromNode) {
    // Root first, walking back down the parent chain: no list is built, so nothing allocates.
    if (const SceneNode* parent = n.parent()) Accumulate(*parent, fromNode + 1);
    const Vec3 s = n.localScale;
    toWorld_ = toWorld_ * Mat4::TRS(n.localPosition, n.localRotation, s);
    lossyScale_ = Vec3::Scale(lossyScale_, s);
    if (s.x == 0 || s.y == 0 || s.z == 0) flat_ = true;
    if (!flat_) toLocal_ = InverseLocal(n) * toLocal_;
    if (depth_ > 0)
        chain_[static_cast<std::size_t>(fromNode)] = {n.localPosition, n.localRotation,
                                                      n.localScale};
}

}  // namespace engine
