#pragma once

#include "engine/object/ref.hpp"
#include "engine/scene/scene.hpp"

class RopeController;
class RopeLengthController;
class PlayerController;
namespace engine {
class RopeAttachment;
}

// The rope holder (with the rope) and the player hanging from it.
struct Climber {
    engine::Ref<engine::SceneNode> holder, player;
    engine::Ref<RopeController> rope;
    engine::Ref<RopeLengthController> ropeLength;
    engine::Ref<PlayerController> controller;
    engine::Ref<engine::RopeAttachment> attachment;
};

// Builds the holder in front of the bottom section and the player on its rope. The holder's
// forward points at the castle.
Climber BuildClimber(engine::Scene& scene);
