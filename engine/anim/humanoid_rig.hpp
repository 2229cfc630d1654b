#pragma once

#include <array>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

namespace engine {

// The bones of a humanoid, parents before their children.
enum class HumanoidBone {
    Hips,
    Spine,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};
inline constexpr int kHumanoidBoneCount = 15;

// References to the bone nodes of a humanoid character; any of them may be left empty. Bones
// hang along their node's -y in the rest pose and the character faces its +z; left is -x.
class HumanoidRig : public SceneComponent {
public:
    Ref<SceneNode> hips, spine, head;
    Ref<SceneNode> leftUpperArm, leftLowerArm, leftHand;
    Ref<SceneNode> rightUpperArm, rightLowerArm, rightHand;
    Ref<SceneNode> leftUpperLeg, leftLowerLeg, leftFoot;
    Ref<SceneNode> rightUpperLeg, rightLowerLeg, rightFoot;

    // The bone's node, or null when it is not assigned or gone.
    SceneNode* bone(HumanoidBone b) const;
    void SetBone(HumanoidBone b, SceneNode& node);
    // The bone `b` hangs from in the humanoid's tree; Hips for Hips itself.
    static HumanoidBone ParentOf(HumanoidBone b);
    static HumanoidBone FromIndex(int i) { return static_cast<HumanoidBone>(i); }
};

// Bone nodes for a humanoid of `height` standing on `root`'s origin, and a rig on `root` that
// refers to them. The nodes are named after the bones ("Hips", "LeftUpperArm", ...) and nested
// as the humanoid's tree; meshes for the limbs go under them.
HumanoidRig& BuildHumanoidSkeleton(SceneNode& root, float height = 1.8f);

}  // namespace engine
