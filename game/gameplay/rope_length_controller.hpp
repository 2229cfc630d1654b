#pragma once

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

namespace engine {
class Animator;
class Rope;
class RopeCursor;
}  // namespace engine

// On the rope holder: the finale that pulls the player up the rope and completes the level.
class RopeLengthController : public engine::SceneComponent {
public:
    float speed = 1;  // rope length taken in per second while shortening
    engine::Ref<engine::RopeCursor> cursor;
    engine::Ref<engine::Rope> rope;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneNode> hearts;
    bool changeLength = false;
    bool isComplete = false;  // the finale has started; it never runs twice

    void OnFrame() override;

    void LevelComplete();

private:
    engine::TimedRoutine FinalMomentum();
};
