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
//
// The rope's pull never gives the attached body more speed towards the anchor than the anchor
// itself has: a holder that jerks up and stops does not throw the body past it. A rope with a
// `stretchFrequency` gives under the body like a stiff elastic: the body follows the anchor a
// little late and bounces at that frequency, settling where an unstretched rope would hold it.
class Rope : public SceneComponent {
public:
    Ref<SceneNode> anchor;  // empty: the rope's own node
    int particleCount = 24;
    float restLength = 2;
    Vec3 gravity{0, -9.81f, 0};
    float damping = 0.02f;  // share of each particle's velocity lost per step
    int iterations = 6;
    float stretchFrequency = 0;   // bounces a second of the body on the rope; 0: no stretch
    float stretchDamping = 0.3f;  // damping ratio of that bounce
    // How near the anchor a held body may come: an anchor that drops faster than the body falls
    // carries it down ahead of itself instead of landing on it. 0: no limit.
    float minBodyDistance = 0;

    // World positions, anchor first and end last; drawn as segments between neighbours. Empty
    // until the rope starts.
    const std::vector<Vec3>& particles() const { return positions_; }
    // Particle i as drawn: carried with the anchor's move since the last step.
    Vec3 DrawnPosition(std::size_t i) const;
    float segmentLength() const;
    Vec3 AnchorPosition() const;

    // Lays the rope straight down from its anchor, at rest, and brings a static body to its end.
    // Throws ArgumentError for fewer than 2 particles.
    void ResetParticles();
    // One step of `dt` seconds; nothing for a rope of fewer than 2 particles.
    void Simulate(float dt);

    void OnStart() override { ResetParticles(); }
    void OnFixedStep() override;
    void OnLateFrame() override;

private:
    void HoldBody(Vec3 anchorVelocity, float dt);
    // A rope hangs from what holds it: a holder that drops faster than the rope falls never
    // leaves rope standing above it.
    void HangBelowAnchor();
    void Solve(float endInverseMass, float segment);

    std::vector<Vec3> positions_;
    std::vector<Vec3> previous_;
    // Where the rope last left the attached body's hold point; a dynamic body moved away from
    // it since was moved by something else.
    Vec3 lastBodyPoint_;
    Vec3 drawOffset_;  // how far the anchor moved since the last step
    bool bodyPointKnown_ = false;
};

}  // namespace engine
