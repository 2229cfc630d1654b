/*
 * Adds a small turn to the local rotation each frame, scaled by the frame's time so that the speed
 * does not depend on the frame rate.
 */
#include "game/tools/object_rotator.hpp"

#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

void ObjectRotator::OnFrame() {
    engine::Vec3 axis;
    switch (_axis) {
        case Axis::X:
            axis = engine::Vec3::Right();
            break;
        case Axis::Y:
            axis = engine::Vec3::Up();
            break;
        case Axis::Z:
            axis = engine::Vec3::Forward();
            break;
        // A value outside the three axes leaves the rotation untouched.
        default:
            return;
    }
    // In the object's own frame: the turn comes after its present rotation.
    engine::SceneNode& n = node();
    // At Speed 90, a frame of 0.02 s turns it 1.8 degrees.
    n.localRotation =
        n.localRotation * engine::Quat::Euler(axis * (engine::Time::deltaTime() * Speed));
}
