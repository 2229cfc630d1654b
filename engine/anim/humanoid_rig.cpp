/*
 * Maps each humanoid bone to its node reference, parent and name through tables indexed by the
 * bone's enum value, and builds a default skeleton from them. The builder goes through the bones
 * in enum order, storing each new node in the rig so that later bones can find it there as their
 * parent.
 */
#include "engine/anim/humanoid_rig.hpp"

namespace engine {

namespace {

// Entries follow the order of HumanoidBone; a swapped pair would still compile but make bone() and
// SetBone() reach the wrong limb.
constexpr std::array<Ref<SceneNode> HumanoidRig::*, kHumanoidBoneCount> kFields{
    &HumanoidRig::hips,          &HumanoidRig::spine,         &HumanoidRig::head,
    &HumanoidRig::leftUpperArm,  &HumanoidRig::leftLowerArm,  &HumanoidRig::leftHand,
    &HumanoidRig::rightUpperArm, &HumanoidRig::rightLowerArm, &HumanoidRig::rightHand,
    &HumanoidRig::leftUpperLeg,  &HumanoidRig::leftLowerLeg,  &HumanoidRig::leftFoot,
    &HumanoidRig::rightUpperLeg, &HumanoidRig::rightLowerLeg, &HumanoidRig::rightFoot,
};

using B = HumanoidBone;

// Hips is its own parent, so a walk up the tree has to stop there by itself.
constexpr std::array<HumanoidBone, kHumanoidBoneCount> kParents{
    B::Hips,         B::Hips,         B::Spine,         B::Spine,         B::LeftUpperArm,
    B::LeftLowerArm, B::Spine,        B::RightUpperArm, B::RightLowerArm, B::Hips,
    B::LeftUpperLeg, B::LeftLowerLeg, B::Hips,          B::RightUpperLeg, B::RightLowerLeg,
};

constexpr const char* kNames[kHumanoidBoneCount] = {
    "Hips",         "Spine",         "Head",          "LeftUpperArm",  "LeftLowerArm",
    "LeftHand",     "RightUpperArm", "RightLowerArm", "RightHand",     "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot",
};

std::size_t Index(HumanoidBone b) {
    return static_cast<std::size_t>(b);
}

}  // namespace

SceneNode* HumanoidRig::bone(HumanoidBone b) const {
    return (this->*kFields[Index(b)]).get();
}

void HumanoidRig::SetBone(HumanoidBone b, SceneNode& n) {
    this->*kFields[Index(b)] = &n;
}

HumanoidBone HumanoidRig::ParentOf(HumanoidBone b) {
    return kParents[Index(b)];
}

HumanoidRig& BuildHumanoidSkeleton(SceneNode& root, float height) {
    // A height of 0.9 gives k = 0.5, which puts the hips 0.475 above the root.
    const float k = height / 1.8f;
    // Offsets from the parent bone, for a 1.8 tall figure with its feet at the origin.
    const std::array<Vec3, kHumanoidBoneCount> offsets{{
        {0, 0.95f, 0},
        {0, 0.25f, 0},
        {0, 0.45f, 0},
        {-0.2f, 0.3f, 0},
        {0, -0.28f, 0},
        {0, -0.26f, 0},
        {0.2f, 0.3f, 0},
        {0, -0.28f, 0},
        {0, -0.26f, 0},
        {-0.1f, -0.05f, 0},
        {0, -0.45f, 0},
        {0, -0.42f, 0},
        {0.1f, -0.05f, 0},
        {0, -0.45f, 0},
        {0, -0.42f, 0},
    }};
    HumanoidRig& rig = root.AddComponent<HumanoidRig>();
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        const HumanoidBone b = HumanoidRig::FromIndex(i);
        // Hips must take the root, as its own reference is still empty here; for the others the
        // dereference holds because parents come earlier in the enum.
        SceneNode& parent = b == B::Hips ? root : *rig.bone(HumanoidRig::ParentOf(b));
        SceneNode& n = parent.CreateChild(kNames[i]);
        n.localPosition = offsets[Index(b)] * k;
        rig.SetBone(b, n);
    }
    return rig;
}

}  // namespace engine
