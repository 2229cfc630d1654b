#include "engine/anim/ragdoll.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/object/errors.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

namespace engine {

void Ragdoll::SetLimp(bool limp, Vec3 heldAt) {
    if (limp == limp_) return;
    limp_ = limp;
    HumanoidRig* rig = rig_.get();
    if (!rig) return;
    if (!limp) {
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            if (SceneNode* n = rig->bone(bodies_[i].bone)) {
                n->localPosition = rest_[i].localPosition;
                n->localRotation = rest_[i].localRotation;
            }
    }
    // Either way the bodies start where the bones are now, at rest.
    Follow();
    for (Body& b : bodies_)
        b.previous = b.position;
    if (!limp) return;
    held_ = 0;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const HumanoidBone bone = bodies_[i].bone;
        const bool trunk =
            bone == HumanoidBone::Hips || bone == HumanoidBone::Spine || bone == HumanoidBone::Head;
        if (trunk && Vec3::Distance(bodies_[i].position, heldAt) <
                         Vec3::Distance(bodies_[held_].position, heldAt))
            held_ = i;
    }
    heldLocal_ = node().InverseTransformPoint(bodies_[held_].position);
}

const Ragdoll::Body* Ragdoll::body(HumanoidBone bone) const {
    for (const Body& b : bodies_)
        if (b.bone == bone) return &b;
    return nullptr;
}

void Ragdoll::OnFixedStep() {
    if (!limp_) {
        Follow();
        return;
    }
    Simulate(Time::deltaTime());
    PoseBones();
}

void Ragdoll::Follow() {
    HumanoidRig* rig = rig_.get();
    if (!rig) return;
    for (Body& b : bodies_)
        if (const SceneNode* n = rig->bone(b.bone)) {
            b.previous = b.position;
            b.position = n->position();
        }
}

void Ragdoll::Simulate(float dt) {
    if (!rig_) return;
    // The held body goes where the character goes; the rest is free.
    Body& held = bodies_[held_];
    held.previous = held.position = node().TransformPoint(heldLocal_);
    const Vec3 fall = options.gravity * (dt * dt);
    const float keep = 1 - Clamp01(options.damping);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (i == held_) continue;
        Body& b = bodies_[i];
        const Vec3 velocity = (b.position - b.previous) * keep;
        b.previous = b.position;
        b.position += velocity + fall;
    }
    auto weight = [&](std::size_t i) { return i == held_ ? 0.0f : 1.0f; };
    for (int k = 0; k < options.iterations; ++k) {
        for (std::size_t i = 1; i < bodies_.size(); ++i) {
            Body& b = bodies_[i];
            const std::size_t parent = static_cast<std::size_t>(b.parent);
            Body& p = bodies_[parent];
            const Vec3 d = b.position - p.position;
            const float len = d.Length();
            const float wb = weight(i), wp = weight(parent);
            if (len < 1e-6f || wb + wp == 0) continue;
            const Vec3 correction = d * ((len - b.restDistance) / (len * (wb + wp)));
            b.position -= correction * wb;
            p.position += correction * wp;
        }
        for (std::size_t i = 1; i < bodies_.size(); ++i) {
            Body& b = bodies_[i];
            if (b.minReach <= 0) continue;
            const std::size_t up =
                static_cast<std::size_t>(bodies_[static_cast<std::size_t>(b.parent)].parent);
            Body& g = bodies_[up];
            const Vec3 d = b.position - g.position;
            const float len = d.Length();
            const float wb = weight(i), wg = weight(up);
            if (len >= b.minReach || len < 1e-6f || wb + wg == 0) continue;
            const Vec3 correction = d * ((len - b.minReach) / (len * (wb + wg)));
            b.position -= correction * wb;
            g.position += correction * wg;
        }
    }
}

void Ragdoll::PoseBones() {
    HumanoidRig& rig = *rig_;
    // Parents first: each bone is put on its body and turned toward its first child's body, which
    // carries the limb hanging from it along.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        SceneNode* n = rig.bone(bodies_[i].bone);
        if (!n) continue;
        n->SetPosition(bodies_[i].position);
        for (std::size_t c = i + 1; c < bodies_.size(); ++c) {
            if (bodies_[c].parent != static_cast<int>(i)) continue;
            const SceneNode* child = rig.bone(bodies_[c].bone);
            if (!child) break;
            const Vec3 now = child->position() - n->position();
            const Vec3 wanted = bodies_[c].position - bodies_[i].position;
            if (!now.IsZero() && !wanted.IsZero())
                n->SetRotation((Quat::FromToRotation(now, wanted) * n->rotation()).Normalized());
            break;
        }
    }
}

namespace {

// How far the joint a bone hangs from may bend from its rest, in degrees: the knee and elbow
// above a foot or a hand, the hip above a shin, the back below the head. Others are free.
float MaxBendAbove(HumanoidBone bone) {
    switch (bone) {
        case HumanoidBone::LeftFoot:
        case HumanoidBone::RightFoot:
            return 70;
        case HumanoidBone::LeftLowerLeg:
        case HumanoidBone::RightLowerLeg:
            return 75;
        case HumanoidBone::LeftHand:
        case HumanoidBone::RightHand:
            return 130;
        case HumanoidBone::Head:
            return 35;
        default:
            return 180;
    }
}

// The nearest a body at `at` may come to its grandparent body so that the joint at its parent
// bends no further than MaxBendAbove allows from the angle it has now; 0 without a grandparent.
float MinReach(const std::vector<Ragdoll::Body>& bodies, int parent, Vec3 at, HumanoidBone bone) {
    const float bend = MaxBendAbove(bone);
    if (parent < 0 || bend >= 180) return 0;
    const Ragdoll::Body& p = bodies[static_cast<std::size_t>(parent)];
    if (p.parent < 0) return 0;
    const Vec3 g = bodies[static_cast<std::size_t>(p.parent)].position;
    const float a = Vec3::Distance(g, p.position), b = Vec3::Distance(at, p.position);
    if (a < 1e-6f || b < 1e-6f) return 0;
    // The angle inside the joint now (180: straight), and the smallest it may close to.
    const float inside =
        std::acos(std::clamp(Vec3::Dot((g - p.position) / a, (at - p.position) / b), -1.0f, 1.0f));
    const float least = std::max(inside - bend * 0.0174532925f, 0.0f);
    return std::sqrt(a * a + b * b - 2 * a * b * std::cos(least));
}

}  // namespace

HumanoidRig& RagdollBuilder::BonesFrom(const Animator& animator) {
    HumanoidRig* rig = animator.humanoid();
    if (!rig)
        throw ArgumentError("The animator on '" + animator.node().name + "' drives no humanoid rig",
                            "animator");
    return *rig;
}

Ragdoll& RagdollBuilder::Build(HumanoidRig& rig, const RagdollOptions& options) {
    if (!rig.bone(HumanoidBone::Hips))
        throw ArgumentError("The humanoid rig on '" + rig.node().name + "' has no hips", "rig");
    Ragdoll& ragdoll = rig.node().AddComponent<Ragdoll>();
    ragdoll.options = options;
    ragdoll.rig_ = &rig;
    std::array<int, kHumanoidBoneCount> bodyOf;
    bodyOf.fill(-1);
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        const HumanoidBone bone = HumanoidRig::FromIndex(i);
        const SceneNode* n = rig.bone(bone);
        if (!n) continue;
        int parent = -1;
        if (bone != HumanoidBone::Hips) {
            // A limb whose parent bone is missing hangs from the nearest one above it.
            HumanoidBone up = HumanoidRig::ParentOf(bone);
            while (bodyOf[static_cast<std::size_t>(up)] < 0)
                up = HumanoidRig::ParentOf(up);
            parent = bodyOf[static_cast<std::size_t>(up)];
        }
        const Vec3 at = n->position();
        const float rest =
            parent < 0
                ? 0
                : Vec3::Distance(at, ragdoll.bodies_[static_cast<std::size_t>(parent)].position);
        bodyOf[static_cast<std::size_t>(i)] = static_cast<int>(ragdoll.bodies_.size());
        ragdoll.bodies_.push_back(
            {bone, parent, rest, MinReach(ragdoll.bodies_, parent, at, bone), at, at});
        ragdoll.rest_.push_back({n->localPosition, n->localRotation});
    }
    return ragdoll;
}

}  // namespace engine
