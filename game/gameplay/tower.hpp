#pragma once

#include "engine/scene/component.hpp"

// One castle section; turns a quarter turn on a swipe unless it is frozen or already turning.
class Tower : public engine::SceneComponent {
public:
    bool isRotating = false;
    float rotValue = 90;
    float currentRot = 0;  // target yaw of the last turn, degrees
    bool freeze = false;
    int turnsTaken = 0;  // swipes this section has answered, for the level's record

    void OnStart() override;
    void OnDisabled() override;

    void Freeze(bool b) { freeze = b; }
    void OnSwipeHandler(bool isRight);
};
