#pragma once

#include <vector>

#include "engine/anim/humanoid_rig.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Animator;

struct RagdollOptions {
    Vec3 gravity{0, -9.81f, 0};
    float damping = 0.05f;  // share of each body's velocity lost per fixed step
    int iterations = 10;
};

// One particle body per bone of a humanoid rig, each joined to the body of the bone it hangs
// from by a distance constraint, with the knees, elbows, hips and back kept within a human bend.
// Until it goes limp the bodies follow their bones (the animator poses them); limp, the body held
// (where a rope holds the character) stays with the character, every other limb falls and swings
// under gravity, and the bones follow the bodies.
class Ragdoll : public SceneComponent {
public:
    struct Body {
        HumanoidBone bone;
        int parent;  // index of the body it hangs from; -1 for the hips
        float restDistance;
        // How near the body may come to the body two joints up: its parent's joint bends no
        // further than a human one does (a knee, an elbow, the back). 0: no limit.
        float minReach;
        Vec3 position;
        Vec3 previous;
    };

    RagdollOptions options;

    bool limp() const { return limp_; }
    // Going limp, the trunk body (hips, spine or head) nearest `heldAt`, a world point, is the one
    // held: a body hangs by its trunk, never by a hand or a foot. Going back from limp puts the
    // bones in their rest placement for the animator.
    void SetLimp(bool limp, Vec3 heldAt);
    HumanoidBone heldBone() const { return bodies_[held_].bone; }
    const std::vector<Body>& bodies() const { return bodies_; }
    // The body of `bone`, or null when the rig has no node for it.
    const Body* body(HumanoidBone bone) const;

    void OnFixedStep() override;

private:
    friend class RagdollBuilder;
    struct Rest {
        Vec3 localPosition;
        Quat localRotation;
    };
    void Follow();
    void Simulate(float dt);
    void PoseBones();

    Ref<HumanoidRig> rig_;
    std::vector<Body> bodies_;
    std::vector<Rest> rest_;
    bool limp_ = false;
    std::size_t held_ = 0;
    Vec3 heldLocal_;  // where the held body stays, in the character's space
};

class RagdollBuilder {
public:
    // The humanoid rig an animator drives: the character's bone references. Throws
    // ArgumentError when it drives none.
    static HumanoidRig& BonesFrom(const Animator& animator);
    // A ragdoll on the rig's node for its assigned bones, measured in their placement now.
    // Throws ArgumentError when the rig has no hips.
    static Ragdoll& Build(HumanoidRig& rig, const RagdollOptions& options = {});
};

}  // namespace engine
