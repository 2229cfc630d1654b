#pragma once

#include <array>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/render/mat4.hpp"

namespace engine {

class SceneNode;

// A node's world placement as ray casts need it, recomputed only when a local placement on its
// parent chain differs from the last query. The result is always what a fresh computation gives:
// the check compares every value the placement is made of, bit for bit.
class WorldPlacement {
public:
    // Brings the matrices up to date with `node`'s chain now.
    void Update(const SceneNode& node);

    const Mat4& toWorld() const { return toWorld_; }
    // World to local; meaningless when `flat()`.
    const Mat4& toLocal() const { return toLocal_; }
    Vec3 lossyScale() const { return lossyScale_; }
    // No local vector comes out longer than the square root of this factor (the squared
    // Frobenius norm of the 3x3).
    float maxStretchSquared() const { return maxStretchSquared_; }
    // A zero scale somewhere on the chain: the space has no inverse.
    bool flat() const { return flat_; }

private:
    struct Local {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // Chains deeper than this are recomputed on every query.
    static constexpr int kMaxCachedDepth = 8;

    bool Matches(const SceneNode& node) const;
    void Recompute(const SceneNode& node);
    // Applies `n`'s chain, root first; `fromNode` counts the steps from the queried node.
    void Accumulate(const SceneNode& n, int fromNode);

    std::array<Local, kMaxCachedDepth> chain_{};
    int depth_ = -1;  // nodes in `chain_`, node first; -1 before the first update
    Mat4 toWorld_;
    Mat4 toLocal_;
    Vec3 lossyScale_ = Vec3::One();
    float maxStretchSquared_ = 3;
    bool flat_ = false;
};

}  // namespace engine
