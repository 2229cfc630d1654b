#include "game/tools/align_to_ground.hpp"

#include "engine/render/guides.hpp"

using engine::Vec3;

namespace {

// The nearest ground straight below a point one unit above `marker`; a miss leaves the point
// at the origin.
void Probe(const engine::SceneNode& marker, int mask, engine::RaycastHit& record) {
    engine::Physics::Raycast({marker.position() + Vec3::Up(), Vec3::Down()}, record,
                             engine::kNoDistanceLimit, mask);
}

}  // namespace

void AlignToGround::OnFrame() {
    if (!OnDemand) AlignGround();
}

void AlignToGround::AlignGround() {
    Probe(*backLeft, groundMask, lr);
    Probe(*backRight, groundMask, rr);
    Probe(*frontLeft, groundMask, lf);
    Probe(*frontRight, groundMask, rf);

    // Twice the vector area of the loop back right, back left, front left, front right.
    Vec3 a = rr.point - Vec3::Up(), b = lr.point - Vec3::Up();
    Vec3 c = lf.point - Vec3::Up(), d = rf.point - Vec3::Up();
    upDir = (Vec3::Cross(a, b) + Vec3::Cross(b, c) + Vec3::Cross(c, d) + Vec3::Cross(d, a))
                .Normalized();

    for (const engine::RaycastHit* h : {&rr, &lr, &lf, &rf})
        engine::Guides::DrawRay(h->point, Vec3::Up());

    // Corners in a line give no surface to follow: the object keeps its tilt.
    if (!upDir.IsZero()) node().SetRotation(engine::Quat::FromToRotation(Vec3::Up(), upDir));
    if (engine::Physics::Raycast({node().position(), Vec3::Down()}, hit, engine::kNoDistanceLimit,
                                 groundMask))
        node().SetPosition(hit.point);
}
