/*
 * Builds the climbing rig: a holder carrying the rope, and a player hung from it by a point at the
 * top of his body. The player is made first, because the attachment and the rope controllers on
 * the holder refer to him or his animator. Shared layout constants set the rope length, the jump
 * step and the timing, and the handles the rest of the game needs are collected in the returned
 * Climber.
 */
#include "content/player_builder.hpp"

#include "content/layout.hpp"
#include "content/scene_kit.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/humanoid_rig.hpp"
#include "engine/render/material.hpp"
#include "engine/rope/rope.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/rope/rope_cursor.hpp"
#include "engine/rope/rope_renderer.hpp"
#include "game/core/authored_names.hpp"
#include "game/gameplay/create_ragdoll.hpp"
#include "game/gameplay/player_controller.hpp"
#include "game/gameplay/rope_controller.hpp"
#include "game/gameplay/rope_length_controller.hpp"
#include "game/presentation/blob_shadow.hpp"

using engine::HumanoidBone;
using engine::MeshKind;
using engine::SceneNode;
using engine::Vec3;
using scene_kit::Shape;
using scene_kit::SharedMaterial;

namespace {

// Sets the skeleton's height, the scale of the body shapes and the point where the rope holds him,
// so the three stay in step.
constexpr float kPlayerHeight = 1.2f;

// A limb drawn from its bone down to the next joint.
void Limb(SceneNode& bone, float length, float thickness, engine::Material& material) {
    // The centre lies half the length below the bone. The y scale is also half the length, which
    // fits a capsule mesh two units tall.
    Shape(bone, "Limb", MeshKind::Capsule, material, {0, -length * 0.5f, 0},
          {thickness, length * 0.5f, thickness});
}

void DressPlayer(engine::HumanoidRig& rig) {
    auto& skin = SharedMaterial("PlayerSkin", {0.96f, 0.78f, 0.64f, 1});
    auto& shirt = SharedMaterial("PlayerShirt", {0.20f, 0.45f, 0.85f, 1});
    auto& trousers = SharedMaterial("PlayerTrousers", {0.25f, 0.22f, 0.30f, 1});
    auto& hair = SharedMaterial("PlayerHair", {0.35f, 0.20f, 0.10f, 1});
    // The sizes below are written for a figure 1.8 tall and scaled to this one: k is 1.2 / 1.8,
    // about 0.67, so the 0.36 wide pelvis comes out 0.24 wide.
    const float k = kPlayerHeight / 1.8f;
    // Bones are dereferenced unchecked here and below, so the skeleton must have every one that is
    // named.
    Shape(*rig.bone(HumanoidBone::Hips), "Pelvis", MeshKind::Box, trousers, {0, 0.05f * k, 0},
          Vec3{0.36f, 0.2f, 0.22f} * k);
    Shape(*rig.bone(HumanoidBone::Spine), "Torso", MeshKind::Capsule, shirt, {0, 0.2f * k, 0},
          Vec3{0.42f, 0.22f, 0.26f} * k);
    SceneNode& head = *rig.bone(HumanoidBone::Head);
    Shape(head, "Face", MeshKind::Sphere, skin, {0, 0.12f * k, 0}, Vec3{0.3f, 0.32f, 0.3f} * k);
    Shape(head, "Hair", MeshKind::Sphere, hair, {0, 0.2f * k, -0.03f * k},
          Vec3{0.31f, 0.2f, 0.31f} * k);
    for (HumanoidBone b : {HumanoidBone::LeftUpperArm, HumanoidBone::RightUpperArm,
                           HumanoidBone::LeftLowerArm, HumanoidBone::RightLowerArm})
        Limb(*rig.bone(b), 0.28f * k, 0.11f * k, shirt);
    for (HumanoidBone b : {HumanoidBone::LeftHand, HumanoidBone::RightHand})
        Shape(*rig.bone(b), "Hand", MeshKind::Sphere, skin, {0, -0.05f * k, 0},
              Vec3{0.1f, 0.1f, 0.1f} * k);
    for (HumanoidBone b : {HumanoidBone::LeftUpperLeg, HumanoidBone::RightUpperLeg,
                           HumanoidBone::LeftLowerLeg, HumanoidBone::RightLowerLeg})
        Limb(*rig.bone(b), 0.44f * k, 0.14f * k, trousers);
    for (HumanoidBone b : {HumanoidBone::LeftFoot, HumanoidBone::RightFoot})
        Shape(*rig.bone(b), "Foot", MeshKind::Box, trousers, {0, -0.03f * k, 0.05f * k},
              Vec3{0.12f, 0.08f, 0.24f} * k);
}

}  // namespace

Climber BuildClimber(engine::Scene& scene) {
    Climber c;
    SceneNode& holder = scene.CreateNode("Rope holder");
    // The holder stands on the negative z side, so the castle lies towards positive z.
    holder.localPosition = {0, layout::kHolderHeight, -layout::kHolderDistance};
    c.holder = holder;
    auto& metal = SharedMaterial("Pulley", {0.35f, 0.35f, 0.38f, 1});
    // The quarter turn about z lays the cylinder on its side, like a wheel.
    Shape(holder, "Pulley", MeshKind::Cylinder, metal, {}, {0.25f, 0.06f, 0.25f}, {0, 0, 90});

    SceneNode& player = scene.CreateNode("Player");
    player.tag = Tags::Player;
    engine::HumanoidRig& rig = engine::BuildHumanoidSkeleton(player, kPlayerHeight);
    DressPlayer(rig);
    player.AddComponent<engine::Animator>().rig = rig;
    player.AddComponent<CreateRagdoll>();
    // Thrown on the stone behind him, between the window he faces and the one below it.
    BlobShadow& shadow = scene_kit::Shadow(player, {}, 0.9f);
    // Cast from the spine, because the player's own origin is a full body height below the rope's
    // end.
    shadow.caster = rig.spine;
    // Towards the castle and slightly up: 2 units towards the wall raise the shadow by 0.3.
    shadow.direction = {0, 0.15f, 1};
    shadow.reach = 8;
    shadow.darkness = 0.6f;
    c.controller = player.AddComponent<PlayerController>();
    c.player = player;

    auto& rope = holder.AddComponent<engine::Rope>();
    rope.particleCount = 16;
    rope.restLength = layout::kRopeLength;
    // A rope's give, not a bungee's: the player trails a rise a little and settles.
    rope.stretchFrequency = 4.5f;
    // A falling holder carries him down ahead of it rather than dropping onto his head.
    rope.minBodyDistance = 0.97f * layout::kRopeLength;
    // Must be on the holder before the length controller looks it up below.
    holder.AddComponent<engine::RopeCursor>();
    holder.AddComponent<engine::RopeRenderer>().material =
        SharedMaterial("Rope", {0.55f, 0.40f, 0.22f, 1});
    auto& attachment = holder.AddComponent<engine::RopeAttachment>();
    attachment.target = player;
    // In the player's own space, one body height above his origin.
    attachment.localPoint = {0, kPlayerHeight, 0};
    c.attachment = attachment;
    // Starts the rope at its rest length, neither slack nor stretched: the origin goes down by the
    // rope plus 1.2, and the attachment point is 1.2 above the origin, so it hangs exactly
    // kRopeLength below the holder.
    player.SetPosition(holder.position() - Vec3{0, layout::kRopeLength + kPlayerHeight, 0});

    auto& jump = holder.AddComponent<RopeController>();
    // One move is one section high, so a change to the section height carries over to the jump.
    jump.ropeMoveOffset = layout::kSectionHeight;
    jump.moveTime = layout::kJumpTime;
    jump.particleAttachment = attachment;
    c.rope = jump;

    auto& length = holder.AddComponent<RopeLengthController>();
    length.speed = layout::kFinaleRopeSpeed;
    length.cursor = holder.GetComponent<engine::RopeCursor>();
    length.rope = rope;
    length.anim = player.GetComponent<engine::Animator>();
    c.ropeLength = length;
    return c;
}
