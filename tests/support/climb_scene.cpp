/*
 * Builds a small climbing level in code: stacked castle sections under a dome with a queen, a
 * player below a rope holder, and the input, camera and game flow around them. Builder creates the
 * shared assets at once and returns a function that makes the nodes when the scene is loaded,
 * storing references to them in the ClimbScene as it goes. A state raised on the shared event goes
 * to one listener, which passes it to the recorder and the player. Builder must be called before
 * Raise, since it creates that event.
 */
#include "tests/support/climb_scene.hpp"

#include <string>

#include "engine/anim/humanoid_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/rope/rope_cursor.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/game_event_listener.hpp"
#include "game/gameplay/create_ragdoll.hpp"
#include "game/gameplay/knight.hpp"
#include "game/gameplay/queen.hpp"

namespace testing_support {

using namespace engine;

void StateRecorder::OnEventRaisedCallback(ObjectArray param) {
    // Both lists grow together, so times[i] is the game time of states[i].
    states.push_back(ReadGameState(param));
    times.push_back(Time::time());
}

namespace {

// Centre and size of one side's collider in the section's own axes. The front box spans x from
// -0.8 to 0.8 and the right one starts at x = 0.9, so neighbouring sides do not touch. With a
// height of 1.6 in a section of 2, a gap of 0.4 is left between the faces of stacked sections.
struct Side {
    Vec3 offset;
    Vec3 size;
};
constexpr Side kFront{{0, 0, -1}, {1.6f, 1.6f, 0.2f}};
constexpr Side kRight{{1, 0, 0}, {0.2f, 1.6f, 1.6f}};
constexpr Side kBack{{0, 0, 1}, {1.6f, 1.6f, 0.2f}};
constexpr Side kLeft{{-1, 0, 0}, {0.2f, 1.6f, 1.6f}};

// The face is a child of the section and so turns with it. An open side gets no node at all,
// leaving nothing to hit there.
void AddFace(SceneNode& section, const Side& side, Face face, ClimbScene& out) {
    if (face == Face::Open) return;
    SceneNode& n = section.CreateChild(section.name + " face");
    n.localPosition = side.offset;
    BoxCollider& box = n.AddComponent<BoxCollider>();
    box.size = side.size;
    switch (face) {
        case Face::Window:
            n.tag = Tags::Window;
            break;
        case Face::Knight: {
            n.tag = Tags::Knight;
            // The knight figure stands inside the window's collider node.
            SceneNode& figure = n.CreateChild("Knight figure");
            figure.AddComponent<Knight>();
            out.knights.push_back(figure.AddComponent<Animator>());
            break;
        }
        // Tagged like a knight but with no figure inside, for the case where the tag is found and
        // the component is not.
        case Face::KnightWithoutComponent:
            n.tag = Tags::Knight;
            break;
        default:
            break;
    }
}

}  // namespace

SceneBuilder ClimbScene::Builder(ClimbSetup setup) {
    stateEvent = Assets::Create<GameEvent>("Game State Event");
    levelNumber = Assets::Create<IntVariable>("Start Level", setup.level);
    cameraState = Assets::Create<CountingCameraState>("Counting Camera");
    // The function copies setup but keeps a pointer to this ClimbScene, which has to stay alive
    // and in place until the scene is loaded. towers and knights are appended to, so use one
    // ClimbScene for one load.
    return [this, setup](Scene& s) {
        SceneNode& castleNode = s.CreateNode("Castle");
        castle = castleNode.AddComponent<Castle>();
        castle->startIndex = setup.startIndex;
        for (std::size_t i = 0; i < setup.sections.size(); ++i) {
            SceneNode& section = castleNode.CreateChild("Section " + std::to_string(i));
            section.localPosition = {0, kSectionHeight * static_cast<float>(i), 0};
            towers.push_back(section.AddComponent<Tower>());
            const SectionFaces& faces = setup.sections[i];
            AddFace(section, kFront, faces.front, *this);
            AddFace(section, kRight, faces.right, *this);
            AddFace(section, kBack, faces.back, *this);
            AddFace(section, kLeft, faces.left, *this);
        }
        SceneNode& dome = castleNode.CreateChild("Dome");
        // Sections stand at y = 0, 2, 4 and so on; above the three of the guided castle the dome's
        // centre is at 6, one section height over the last.
        dome.localPosition = {0, kSectionHeight * static_cast<float>(setup.sections.size()), 0};
        dome.tag = Tags::Domb;
        dome.AddComponent<SphereCollider>().radius = 1;
        SceneNode& queenNode = dome.CreateChild("Queen");
        queenNode.localPosition = {0, 1.2f, 0};
        queenNode.AddComponent<Queen>();
        queen = queenNode.AddComponent<Animator>();
        SceneNode& sprite = queenNode.CreateChild("Queen picture");
        sprite.AddComponent<SpriteRenderer>();
        queenSprite = sprite;

        SceneNode& holderNode = s.CreateNode("Holder");
        holderNode.localPosition = {0, 0, kHolderZ};
        SceneNode& playerNode = s.CreateNode("Player");
        // Two below the holder, which matches the rope's rest length.
        playerNode.localPosition = {0, -2, kHolderZ};
        BuildHumanoidSkeleton(playerNode, 1.0f);
        playerAnim = playerNode.AddComponent<Animator>();
        playerNode.AddComponent<CreateRagdoll>();
        player = playerNode.AddComponent<PlayerController>();
        SceneNode& heartsNode = playerNode.CreateChild("Hearts");
        heartsNode.SetActive(false);
        hearts = heartsNode;

        rope = holderNode.AddComponent<Rope>();
        rope->restLength = 2;
        RopeCursor& cursor = holderNode.AddComponent<RopeCursor>();
        attachment = holderNode.AddComponent<RopeAttachment>();
        attachment->target = playerNode;
        SceneNode& effectParent = holderNode.CreateChild("Effects");
        SceneNode& effect = effectParent.CreateChild("Fall particles");
        effect.SetActive(false);
        particles = effect;
        particlesParent = effectParent;

        SceneNode& canvasNode = s.CreateNode("Canvas");
        canvasNode.layer = kUILayer;
        canvasNode.AddComponent<Canvas>();
        SceneNode& button = canvasNode.CreateChild("Jump button");
        UiRect& rect = button.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.1f};
        rect.sizeDelta = {300, 300};
        button.AddComponent<UiImage>();
        UiButton& jump = button.AddComponent<UiButton>();
        button.SetActive(false);
        jumpButton = button;
        // Looping over the addresses lets one body fill both members, and the address also tells
        // which name to give.
        for (auto* hint : {&swipeLeftT, &swipeRightT}) {
            SceneNode& n =
                canvasNode.CreateChild(hint == &swipeLeftT ? "Swipe left" : "Swipe right");
            n.AddComponent<UiRect>().Stretch();
            n.SetActive(false);
            *hint = n;
        }

        SceneNode& rig = s.CreateNode("Camera rig");
        rig.localPosition = {0, 2, -10};
        camera = rig.AddComponent<SmoothCamera>();
        camera->jumpBtn = button;
        camera->autoFindPlayer = false;
        camera->target = playerNode;
        // Only Running has an entry, and its state just counts updates without moving the rig.
        camera->cameraStates = {{cameraState, PlayerState::Running}};

        holder = holderNode.AddComponent<RopeController>();
        // One move covers exactly one section height, so a jump ends level with the next section.
        holder->ropeMoveOffset = kSectionHeight;
        holder->moveTime = kMoveTime;
        holder->cameraScript = camera;
        holder->particles = effect;
        holder->jumpButton = button;
        holder->particleAttachment = attachment;
        jump.onClick.Add(*holder, &RopeController::Jump);
        // With finale off the holder carries no RopeLengthController and the finale reference is
        // not set here, so such tests must not follow it.
        if (setup.finale) {
            finale = holderNode.AddComponent<RopeLengthController>();
            finale->cursor = cursor;
            finale->rope = rope;
            finale->anim = playerAnim;
            finale->hearts = heartsNode;
        }

        SceneNode& input = s.CreateNode("Input");
        touch = input.AddComponent<TouchController>();
        touch->canSwipeLeft = setup.canSwipeLeft;
        touch->canSwipeRight = setup.canSwipeRight;
        if (setup.tutorial) {
            tutorial = input.AddComponent<TutorialManager>();
            // Makes the tutorial read the level from the shared variable holding setup.level, not
            // from a constant of its own.
            tutorial->_startLevel.UseConstant = false;
            tutorial->_startLevel.Variable = levelNumber;
            tutorial->swipeLeftT = swipeLeftT;
            tutorial->swipeRightT = swipeRightT;
            tutorial->jumpBtn = button;
            tutorial->touchController = touch;
        }

        SceneNode& flowNode = s.CreateNode("Game flow");
        flow = flowNode.AddComponent<gameplay>();
        flow->_gameStateEvent = stateEvent;
        recorder = flowNode.AddComponent<StateRecorder>();
        GameEventListener& listener = flowNode.AddComponent<GameEventListener>();
        listener.Event = stateEvent;
        listener.Response.Add(*recorder, &StateRecorder::OnEventRaisedCallback);
        listener.Response.Add(*player, &PlayerController::OnEventRaisedCallback);
    };
}

// Puts the state on the event directly, without going through the flow component, so a test can
// choose the state itself.
void ClimbScene::Raise(GameState state) const {
    stateEvent->Raise(GameStatePayload(state));
}

}  // namespace testing_support
