/*
 * Leads the player through the gestures by allowing one swipe direction at a time. movesIndex
 * holds the progress: 0 awaits the right swipe, 1 the left one, 2 the jump after it, and 3 is the
 * end. TouchController reports swipes to the two Check methods, and RopeController calls
 * SecondTutorial after a jump.
 */
#include "game/gameplay/tutorial_manager.hpp"

#include <cstdlib>

#include "game/gameplay/touch_controller.hpp"

void TutorialManager::OnCreated() {
    instance = this;
}

void TutorialManager::OnStart() {
    if (_startLevel.Value() != 1) {
        tutorialActive = false;
        touchController->canSwipeLeft = true;
        touchController->canSwipeRight = true;
        return;
    }
    tutorialActive = true;
    moves.push_back(1);
    moves.push_back(-1);
}

void TutorialManager::FirstTutorial() {
    if (!tutorialActive) return;
    swipeRightT->SetActive(true);
    touchController->canSwipeRight = true;
}

void TutorialManager::CheckSwipeRight() {
    // `moves` has two entries, so a higher index would make at() throw.
    if (!tutorialActive || movesIndex > 1) return;
    ++swipeRightIndex;
    // Only the entry's size counts here; the direction is settled by which swipe TouchController
    // lets through.
    if (swipeRightIndex != std::abs(moves.at(static_cast<std::size_t>(movesIndex)))) return;
    ++movesIndex;
    swipeRightT->SetActive(false);
    touchController->canSwipeRight = false;
    jumpBtn->SetActive(true);
    swipeRightIndex = 0;
}

void TutorialManager::CheckSwipeLeft() {
    if (!tutorialActive || movesIndex > 1) return;
    ++SwipeleftIndex;
    if (SwipeleftIndex != std::abs(moves.at(static_cast<std::size_t>(movesIndex)))) return;
    ++movesIndex;
    swipeLeftT->SetActive(false);
    touchController->canSwipeLeft = false;
    jumpBtn->SetActive(true);
    SwipeleftIndex = 0;
}

void TutorialManager::SecondTutorial() {
    if (!tutorialActive) return;
    if (movesIndex == 2) {
        jumpBtn->SetActive(true);
        ++movesIndex;
    } else if (movesIndex == 1) {
        swipeLeftT->SetActive(true);
        touchController->canSwipeLeft = true;
        // Overrides the button that CheckWindow may just have shown, so the left swipe has to come
        // before the next jump.
        jumpBtn->SetActive(false);
    }
}
