#pragma once

#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

namespace engine {

// A rope of particles hanging from its anchor, simulated by position-based dynamics at every
// fixed step. Segments only pull (a rope goes slack, it never pushes) and every particle is
// kept within its share of the rope length from the anchor. A RopeAttachment and a RopeCursor
// on the same node join its end to a body and change its length.
class Rope : public SceneComponent {
public:
    Ref<SceneNode> anchor;  // empty: the rope's own node
    int particleCount = 24;
    float restLength = 2;
    Vec3 gravity{0, -9.81f, 0};
    float damping = 0.02f;  // share of each particle's velocity lost per step
    int iterations = 6;

    // World positions, anchor first and end last; drawn as segments between neighbours. Empty
    // until the rope starts.
    const std::vector<Vec3>& particles() const { return positions_; }
    float segmentLength() const;
    Vec3 AnchorPosition() const;

    // Lays the rope straight down from its anchor, at rest, and brings a static body to its end.
    // Throws ArgumentError for fewer than 2 particles.
    void ResetParticles();
    // One step of `dt` seconds; nothing for a rope of fewer than 2 particles.
    void Simulate(float dt);

    void OnStart() override { ResetParticles(); }
    void OnFixedStep() override;

private:
    void Solve(float endInverseMass);

    std::vector<Vec3> positions_;
    std::vector<Vec3> previous_;
    // Where the rope last left the attached body's hold point; a dynamic body moved away from
    // it since was moved by something else.
    Vec3 lastBodyPoint_;
    bool bodyPointKnown_ = false;
};

}  // namespace engine
