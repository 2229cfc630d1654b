#include "content/castle_builder.hpp"

#include "content/layout.hpp"
#include "content/scene_kit.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/humanoid_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/procedural_images.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/authored_names.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/knight.hpp"
#include "game/gameplay/queen.hpp"
#include "game/gameplay/tower.hpp"
#include "game/tools/color_property.hpp"
#include "game/tools/object_rotator.hpp"

namespace {

using engine::HumanoidBone;
using engine::MeshKind;
using engine::SceneNode;
using engine::Vec3;
using scene_kit::Shape;
using scene_kit::SharedMaterial;

constexpr float kHw = layout::kSectionHalfWidth;
constexpr float kH = layout::kSectionHeight;

// The collider a ray meets at a face: slightly proud of the wall so it is hit before the body.
void FaceCollider(SceneNode& node, Vec3 size) {
    auto& collider = node.AddComponent<engine::BoxCollider>();
    collider.size = size;
}

void BuildWindow(SceneNode& face) {
    SceneNode& window = face.CreateChild("Window");
    window.tag = Tags::Window;
    window.localPosition = {0, 0.05f, -kHw - 0.06f};
    FaceCollider(window, {1.0f, 1.3f, 0.12f});
    auto& frame = SharedMaterial("WindowFrame", {0.93f, 0.86f, 0.70f, 1});
    auto& glass = SharedMaterial("WindowDark", {0.10f, 0.12f, 0.20f, 1});
    Shape(window, "Opening", MeshKind::Box, glass, {}, {0.8f, 1.1f, 0.1f});
    Shape(window, "Sill", MeshKind::Box, frame, {0, -0.62f, -0.04f}, {1.05f, 0.12f, 0.16f});
    Shape(window, "Lintel", MeshKind::Box, frame, {0, 0.62f, -0.04f}, {1.05f, 0.12f, 0.16f});
}

// A bone of the knight's rig at `offset` from its parent bone, in the rest pose `restPitch`.
SceneNode& KnightBone(engine::HumanoidRig& rig, HumanoidBone bone, SceneNode& parent,
                      const char* name, Vec3 offset, float restPitch = 0) {
    SceneNode& n = parent.CreateChild(name);
    n.localPosition = offset;
    n.SetLocalEulerAngles({restPitch, 0, 0});
    rig.SetBone(bone, n);
    return n;
}

// The knight stands in his window from the waist up, a long spear held upright in his right
// hand; his rig has only the bones his strike moves.
void BuildKnight(SceneNode& face) {
    SceneNode& knight = face.CreateChild("Knight");
    knight.tag = Tags::Knight;
    knight.localPosition = {0, 0.0f, -kHw - 0.08f};
    // Turned to look out of the window at the player, so its attack lunges towards him.
    knight.SetLocalEulerAngles({0, 180, 0});
    FaceCollider(knight, {1.0f, 1.3f, 0.16f});
    auto& dark = SharedMaterial("WindowDark", {0.10f, 0.12f, 0.20f, 1});
    auto& armour = SharedMaterial("KnightArmour", {0.72f, 0.75f, 0.80f, 1});
    auto& plume = SharedMaterial("KnightPlume", {0.85f, 0.15f, 0.15f, 1});
    auto& wood = SharedMaterial("SpearShaft", {0.45f, 0.30f, 0.16f, 1});
    auto& steel = SharedMaterial("SpearHead", {0.92f, 0.93f, 0.96f, 1});
    Shape(knight, "Opening", MeshKind::Box, dark, {0, 0.05f, -0.02f}, {0.8f, 1.1f, 0.1f});
    auto& frame = SharedMaterial("WindowFrame", {0.93f, 0.86f, 0.70f, 1});
    Shape(knight, "Sill", MeshKind::Box, frame, {0, -0.62f, 0.04f}, {1.05f, 0.12f, 0.16f});
    scene_kit::Shadow(knight, {0, -0.56f, 0.1f}, 0.55f);

    auto& rig = knight.AddComponent<engine::HumanoidRig>();
    SceneNode& hips = KnightBone(rig, HumanoidBone::Hips, knight, "Hips", {0, -0.5f, 0.12f});
    SceneNode& spine = KnightBone(rig, HumanoidBone::Spine, hips, "Spine", {0, 0.05f, 0});
    Shape(spine, "Body", MeshKind::Capsule, armour, {0, 0.25f, 0}, {0.45f, 0.32f, 0.3f});
    SceneNode& head = KnightBone(rig, HumanoidBone::Head, spine, "Head", {0, 0.6f, 0});
    Shape(head, "Helmet", MeshKind::Sphere, armour, {0, 0.1f, 0}, {0.32f, 0.32f, 0.32f});
    Shape(head, "Visor", MeshKind::Box, dark, {0, 0.1f, 0.15f}, {0.22f, 0.05f, 0.04f});
    Shape(head, "Plume", MeshKind::Cone, plume, {0, 0.32f, -0.02f}, {0.12f, 0.25f, 0.12f});
    // The arm hangs from the shoulder with the forearm raised, so the spear stands upright.
    SceneNode& upper = KnightBone(rig, HumanoidBone::RightUpperArm, spine, "RightUpperArm",
                                  {0.27f, 0.45f, 0}, -20);
    Shape(upper, "Limb", MeshKind::Capsule, armour, {0, -0.12f, 0}, {0.11f, 0.13f, 0.11f});
    SceneNode& fore =
        KnightBone(rig, HumanoidBone::RightLowerArm, upper, "RightLowerArm", {0, -0.24f, 0}, -150);
    Shape(fore, "Limb", MeshKind::Capsule, armour, {0, -0.11f, 0}, {0.1f, 0.12f, 0.1f});
    SceneNode& hand = KnightBone(rig, HumanoidBone::RightHand, fore, "RightHand", {0, -0.22f, 0});
    // Along the forearm past the fist: the butt behind it, the long shaft and the head ahead.
    Shape(hand, "Spear", MeshKind::Cylinder, wood, {0, -0.7f, 0}, {0.05f, 1.05f, 0.05f});
    Shape(hand, "Spearhead", MeshKind::Cone, steel, {0, -1.85f, 0}, {0.1f, 0.2f, 0.1f},
          {180, 0, 0});
    hand.CreateChild("Spear tip").localPosition = {0, -1.95f, 0};
    Shape(spine, "Shield", MeshKind::Box, plume, {-0.3f, 0.25f, 0.1f}, {0.08f, 0.36f, 0.28f});
    knight.AddComponent<engine::Animator>().rig = rig;
    knight.AddComponent<Knight>();
}

void BuildSection(SceneNode& castle, const SectionData& data, int index) {
    SceneNode& section = castle.CreateChild("Section " + std::to_string(index));
    section.localPosition = {0, kH * static_cast<float>(index), 0};
    section.SetLocalEulerAngles({0, 90.0f * static_cast<float>(data.turn), 0});
    section.AddComponent<Tower>();
    auto& body = section.AddComponent<engine::BoxCollider>();
    body.size = {2 * kHw, kH, 2 * kHw};

    auto& stone = SharedMaterial(
        index % 2 ? "StoneLight" : "StoneDark",
        index % 2 ? engine::Rgba{0.80f, 0.74f, 0.66f, 1} : engine::Rgba{0.68f, 0.62f, 0.56f, 1});
    auto& trim = SharedMaterial("StoneTrim", {0.55f, 0.50f, 0.46f, 1});
    // What the section shows, under a node of its own that can lean under the finger.
    SceneNode& look = section.CreateChild("Look");
    Shape(look, "Body", MeshKind::Box, stone, {}, {2 * kHw, kH * 0.98f, 2 * kHw});
    Shape(look, "Ledge", MeshKind::Box, trim, {0, kH * 0.5f - 0.08f, 0},
          {2 * kHw + 0.2f, 0.16f, 2 * kHw + 0.2f});

    for (int i = 0; i < 4; ++i) {
        SceneNode& face = look.CreateChild("Face " + std::to_string(i));
        face.SetLocalEulerAngles({0, 90.0f * static_cast<float>(i), 0});
        switch (data.faces[static_cast<std::size_t>(i)]) {
            case Face::Window:
                BuildWindow(face);
                break;
            case Face::Knight:
                BuildKnight(face);
                break;
            case Face::Wall:
                Shape(face, "Arrow slit", MeshKind::Box, trim, {0, 0.1f, -kHw - 0.01f},
                      {0.14f, 0.7f, 0.04f});
                break;
        }
    }
}

// Made once: the picture is drawn only when the texture is first needed.
engine::Texture& HeartTexture() {
    if (auto* found = engine::Assets::Find<engine::Texture>("Sprite-Heart")) return *found;
    return engine::Assets::Create<engine::Texture>("Sprite-Heart", engine::MakeHeartImage(64));
}

// The queen waits on the dome with a heart over her head until the climb is won.
void BuildQueen(SceneNode& dome) {
    SceneNode& queen = dome.CreateChild("Queen");
    queen.localPosition = {0, 1.75f, -0.2f};
    auto& dress = SharedMaterial("QueenDress", {0.90f, 0.35f, 0.60f, 1});
    auto& skin = SharedMaterial("PlayerSkin", {0.96f, 0.78f, 0.64f, 1});
    auto& gold = SharedMaterial("DomeGold", {0.95f, 0.78f, 0.25f, 1});
    scene_kit::Shadow(queen, {}, 0.75f);
    Shape(queen, "Dress", MeshKind::Cone, dress, {0, 0.35f, 0}, {0.55f, 0.7f, 0.55f});
    Shape(queen, "Head", MeshKind::Sphere, skin, {0, 0.85f, 0}, {0.26f, 0.26f, 0.26f});
    Shape(queen, "Crown", MeshKind::Cylinder, gold, {0, 1.02f, 0}, {0.2f, 0.05f, 0.2f});
    SceneNode& heart = queen.CreateChild("Heart");
    heart.localPosition = {0, 1.45f, 0};
    auto& sprite = heart.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = HeartTexture();
    sprite.color = {0.95f, 0.25f, 0.35f, 1};
    sprite.size = {0.45f, 0.45f};
    queen.AddComponent<engine::Animator>();
    queen.AddComponent<Queen>();
}

// A pennant on the dome that turns slowly round its pole, in a colour of its castle's own; the
// cloth shares one white material with every castle's.
void BuildFlag(SceneNode& dome, int castleIndex) {
    static constexpr engine::Rgba kPennants[] = {{0.86f, 0.18f, 0.22f, 1},
                                                 {0.20f, 0.55f, 0.85f, 1},
                                                 {0.95f, 0.72f, 0.15f, 1},
                                                 {0.30f, 0.70f, 0.35f, 1},
                                                 {0.62f, 0.32f, 0.78f, 1}};
    SceneNode& flag = dome.CreateChild("Flag");
    flag.localPosition = {1.0f, 0.9f, 0.3f};  // on the cupola's shoulder, beside the queen
    auto& turn = flag.AddComponent<ObjectRotator>();
    turn._axis = ObjectRotator::Axis::Y;
    turn.Speed = 40;
    auto& gold = SharedMaterial("DomeGold", {0.95f, 0.78f, 0.25f, 1});
    Shape(flag, "Pole", MeshKind::Cylinder, gold, {0, 0.6f, 0}, {0.06f, 1.2f, 0.06f});
    SceneNode& cloth =
        Shape(flag, "Cloth", MeshKind::Box, SharedMaterial("FlagCloth", {1, 1, 1, 1}),
              {0.36f, 1.0f, 0}, {0.66f, 0.4f, 0.03f});
    cloth.AddComponent<ColorProperty>().color =
        kPennants[static_cast<std::size_t>(castleIndex) % std::size(kPennants)];
}

void BuildDome(SceneNode& castle, int sections, int castleIndex) {
    SceneNode& dome = castle.CreateChild("Dome");
    dome.tag = Tags::Domb;
    dome.localPosition = {0, kH * static_cast<float>(sections) - 0.2f, 0};
    auto& collider = dome.AddComponent<engine::BoxCollider>();
    collider.size = {2 * kHw, kH, 2 * kHw};
    auto& roof = SharedMaterial("DomeRoof", {0.30f, 0.42f, 0.78f, 1});
    auto& gold = SharedMaterial("DomeGold", {0.95f, 0.78f, 0.25f, 1});
    Shape(dome, "Drum", MeshKind::Cylinder, roof, {0, -0.3f, 0}, {2 * kHw, 0.4f, 2 * kHw});
    Shape(dome, "Cupola", MeshKind::Sphere, roof, {0, 0.3f, 0}, {2 * kHw, 1.8f, 2 * kHw});
    Shape(dome, "Finial", MeshKind::Cone, gold, {0, 1.45f, 0.5f}, {0.2f, 0.4f, 0.2f});
    BuildQueen(dome);
    BuildFlag(dome, castleIndex);
}

}  // namespace

SceneNode& BuildCastle(SceneNode& parent, const LevelData& level, int castleIndex) {
    SceneNode& castle = parent.CreateChild("Castle");
    // Built asleep, so in a live scene every authored value is set before a component is created.
    castle.SetActive(false);
    castle.AddComponent<Castle>();
    const int count = static_cast<int>(level.sections.size());
    for (int i = 0; i < count; ++i)
        BuildSection(castle, level.sections[static_cast<std::size_t>(i)], i);
    BuildDome(castle, count, castleIndex);
    castle.SetActive(true);
    return castle;
}
