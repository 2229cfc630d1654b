#include "game/camera/smooth_camera.hpp"

#include "engine/time/time.hpp"

void SmoothCamera::OnFrame() {
    Step(UpdateType::EveryFrame, engine::Time::deltaTime());
}

void SmoothCamera::OnFixedStep() {
    Step(UpdateType::EveryFixedStep, engine::Time::fixedDeltaTime());
}

void SmoothCamera::OnLateFrame() {
    Step(UpdateType::LateInFrame, engine::Time::deltaTime());
}

void SmoothCamera::OnDrawGuides() {
    if (cameraState) cameraState->DrawGuides();
}

void SmoothCamera::Step(UpdateType moment, float deltaTime) {
    if (updateType != moment || !canMove) return;
    cameraState->UpdateCamera(*target, node(), *pivot, deltaTime);
}
