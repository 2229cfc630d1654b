#pragma once

#include <vector>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/core/generic_reference.hpp"

class TouchController;

// Teaches the two gestures on the first level: one right swipe, a jump, one left swipe, then
// jumps. Elsewhere it allows both swipe directions and stays out of the way.
class TutorialManager : public engine::SceneComponent {
public:
    GenericReference<int> _startLevel;
    engine::Ref<engine::SceneNode> swipeLeftT;
    engine::Ref<engine::SceneNode> swipeRightT;
    engine::Ref<engine::SceneNode> jumpBtn;
    engine::Ref<TouchController> touchController;
    bool tutorialActive = false;
    std::vector<int> moves;  // |entry| swipes complete a move; the sign is its direction
    int movesIndex = 0;
    int swipeRightIndex = 0;
    int SwipeleftIndex = 0;

    // The most recently created tutorial; empty once it is destroyed.
    static inline engine::Ref<TutorialManager> instance;

    void OnCreated() override;
    void OnStart() override;

    void FirstTutorial();
    void SecondTutorial();
    void CheckSwipeRight();
    void CheckSwipeLeft();
};
