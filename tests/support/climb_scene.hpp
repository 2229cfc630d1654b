#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/object/object_array.hpp"
#include "engine/rope/rope.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/camera/base_camera_state.hpp"
#include "game/camera/smooth_camera.hpp"
#include "game/core/game_event.hpp"
#include "game/core/game_state.hpp"
#include "game/core/generic_variable.hpp"
#include "game/flow/gameplay.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/player_controller.hpp"
#include "game/gameplay/rope_controller.hpp"
#include "game/gameplay/rope_length_controller.hpp"
#include "game/gameplay/touch_controller.hpp"
#include "game/gameplay/tower.hpp"
#include "game/gameplay/tutorial_manager.hpp"

namespace testing_support {

// What a section shows on one side. Window, Wall and Knight are colliders tagged "Window",
// untagged and "Knight"; Open has no collider.
enum class Face { Open, Wall, Window, Knight, KnightWithoutComponent };

// A section's four sides, in its own axes: front faces the player (-z) before any turn. A right
// swipe brings the left side to the front, a left swipe the right side.
struct SectionFaces {
    Face front = Face::Wall;
    Face right = Face::Wall;
    Face back = Face::Wall;
    Face left = Face::Wall;
};

struct ClimbSetup {
    std::vector<SectionFaces> sections;
    int startIndex = 1;
    int level = 1;  // the shared level number
    bool tutorial = true;
    bool finale = true;  // the holder carries a RopeLengthController
    bool canSwipeLeft = false;
    bool canSwipeRight = false;
};

// Steps of the camera states, counted to see whether the driver still runs.
class CountingCameraState : public BaseCameraState {
public:
    int steps = 0;
    void UpdateCamera(const engine::Ref<engine::SceneNode>&, engine::SceneNode&,
                      const engine::Ref<engine::SceneNode>&, float) override {
        ++steps;
    }
};

// Notes each game state announced on the game-state event, with the game time.
class StateRecorder : public engine::SceneComponent {
public:
    std::vector<GameState> states;
    std::vector<float> times;
    void OnEventRaisedCallback(engine::ObjectArray param);
};

// A level as the authored game scene has it, small: a castle of the given sections with a dome
// and the queen on top, the player hanging from the rope holder in front of section 0, the
// detector, the tutorial, the camera driver and the game flow on one game-state event.
struct ClimbScene {
    static constexpr float kSectionHeight = 2;
    static constexpr float kHolderZ = -4;
    static constexpr float kMoveTime = 0.5f;

    engine::Ref<GameEvent> stateEvent;
    engine::Ref<IntVariable> levelNumber;
    engine::Ref<CountingCameraState> cameraState;

    engine::Ref<Castle> castle;
    std::vector<engine::Ref<Tower>> towers;
    std::vector<engine::Ref<engine::Animator>> knights;  // in section order
    engine::Ref<engine::Animator> queen;
    engine::Ref<engine::SceneNode> queenSprite;

    engine::Ref<RopeController> holder;
    engine::Ref<RopeLengthController> finale;
    engine::Ref<engine::Rope> rope;
    engine::Ref<engine::RopeAttachment> attachment;
    engine::Ref<engine::Animator> playerAnim;
    engine::Ref<PlayerController> player;
    engine::Ref<engine::SceneNode> particles;
    engine::Ref<engine::SceneNode> particlesParent;
    engine::Ref<engine::SceneNode> hearts;

    engine::Ref<TouchController> touch;
    engine::Ref<TutorialManager> tutorial;
    engine::Ref<engine::SceneNode> jumpButton;
    engine::Ref<engine::SceneNode> swipeLeftT;
    engine::Ref<engine::SceneNode> swipeRightT;
    engine::Ref<SmoothCamera> camera;
    engine::Ref<gameplay> flow;
    engine::Ref<StateRecorder> recorder;

    // Registers the shared assets and returns the scene builder.
    engine::SceneBuilder Builder(ClimbSetup setup);
    void Raise(GameState state) const;
};

// The first level's teaching layout: section 1 shows its window after one right swipe, section 2
// after one left swipe.
inline const std::vector<SectionFaces> kGuidedCastle = {
    {},
    {Face::Wall, Face::Wall, Face::Wall, Face::Window},
    {Face::Wall, Face::Window, Face::Wall, Face::Wall},
};

}  // namespace testing_support
