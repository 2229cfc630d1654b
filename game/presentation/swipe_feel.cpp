/*
 * Each frame this asks the castle for the free section and, when that has changed, puts the old
 * section's look and colour back before it takes hold of the new one. It then compares the
 * section's turn state with the one kept from the last frame, eases the lean towards the finger's
 * stroke and tints the stone from its stored rest colour. The order matters: the state kept for
 * one section must be replaced before another is compared or tinted.
 */
#include "game/presentation/swipe_feel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/device/vibration.hpp"
#include "engine/input/input.hpp"
#include "engine/math/quat.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/touch_controller.hpp"
#include "game/gameplay/tower.hpp"
#include "game/presentation/motion_preference.hpp"

namespace {

engine::SceneNode* Child(const engine::SceneNode& parent, const char* name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i).name == name) return &parent.GetChild(i);
    return nullptr;
}

// The renderer of the section's stone under its look node, or null.
engine::MeshRenderer* StoneOf(const engine::SceneNode* look) {
    engine::SceneNode* stone = look ? Child(*look, "Body") : nullptr;
    return stone ? stone->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void SwipeFeel::OnStart() {
    castle_ = node().scene().FindFirstOfType<Castle>();
    // Every section's stone takes its own material now, with the scene's load, rather than when
    // the section comes free in play.
    if (const Castle* castle = castle_.get())
        for (const auto& tower : castle->towerParts)
            if (Tower* t = tower.get())
                if (engine::MeshRenderer* stone = StoneOf(Child(t->node(), "Look")))
                    stone->material();
}

Tower* SwipeFeel::freeTower() const {
    const Castle* castle = castle_.get();
    // An index below zero, or at the count or beyond, means no section is free; OnFrame then lets
    // the old one go and stops.
    if (!castle || castle->startIndex < 0 ||
        castle->startIndex >= static_cast<int>(castle->towerParts.size()))
        return nullptr;
    return castle->towerParts[static_cast<std::size_t>(castle->startIndex)].get();
}

void SwipeFeel::OnFrame() {
    Tower* tower = freeTower();
    // Done before the turn check, so a change of section alone, whose rotation differs from the
    // last one's, gives no tick.
    if (tower != tower_.get()) Follow(tower);
    if (!tower) return;
    // A turn taken starts a rotation, to a new target unless it lands where the last one did.
    if ((tower->isRotating && !wasRotating_) || tower->currentRot != lastTurn_)
        engine::Vibration::Tick();
    wasRotating_ = tower->isRotating;
    lastTurn_ = tower->currentRot;

    const float dt = engine::Time::deltaTime();
    // Only the frame of the press can set `pressed_`, so a finger that goes down on the UI and
    // slides off it starts no lean.
    if (engine::Input::GetMouseButtonDown(0) && !engine::UiInput::PointerOverUi()) {
        pressed_ = true;
        pressedAt_ = engine::Input::mousePosition();
    }
    if (!engine::Input::GetMouseButton(0)) pressed_ = false;
    float target = 0;
    const TouchController* t = touch.get();
    if (pressed_ && t && t->minSwipeDistance > 0 && !MotionPreference::reduced()) {
        // A stroke to the right turns the section the way its yaw falls.
        const float dx = engine::Input::mousePosition().x - pressedAt_.x;
        // With a swipe distance of 100 and a `maxLean` of 6, a stroke of 50 gives -3 degrees, and
        // one of 250 is held at -6.
        target = -std::clamp(dx / t->minSwipeDistance, -1.0f, 1.0f) * maxLean;
    }
    const float rate = pressed_ ? followRate : springRate;
    // At 60 frames a second a rate of 30 closes half the gap each frame. The clamp keeps a frame
    // longer than 1/30 s from overshooting the target.
    lean_ += (target - lean_) * std::clamp(rate * dt, 0.0f, 1.0f);
    if (MotionPreference::reduced()) lean_ = 0;
    if (engine::SceneNode* look = look_.get())
        look->localRotation = engine::Quat::Euler({0, lean_, 0});

    clock_ += dt;
    if (engine::MeshRenderer* glowing = glowing_.get()) {
        // The pulse runs from 0 up to 1 at half the period and back, so a newly followed stone
        // starts at its own colour. Blending from `restColor_`, not the current colour, keeps the
        // tint from building up.
        const float pulse = 0.5f - 0.5f * std::cos(6.28318530718f * clock_ / glowPeriod);
        glowing->material().color = engine::Rgba::Lerp(restColor_, glow, glowShare * pulse);
    }
}

void SwipeFeel::Follow(Tower* tower) {
    // Must come first, while `look_`, `glowing_` and `restColor_` still belong to the old section.
    Restore();
    tower_ = tower;
    look_ = nullptr;
    glowing_ = nullptr;
    lean_ = 0;
    clock_ = 0;
    if (!tower) return;
    lastTurn_ = tower->currentRot;
    wasRotating_ = tower->isRotating;
    engine::SceneNode* look = Child(tower->node(), "Look");
    look_ = look;
    if (engine::MeshRenderer* renderer = StoneOf(look)) {
        glowing_ = renderer;
        restColor_ = renderer->material().color;
    }
}

void SwipeFeel::Restore() {
    if (engine::SceneNode* look = look_.get()) look->localRotation = engine::Quat::Identity();
    if (engine::MeshRenderer* glowing = glowing_.get()) glowing->material().color = restColor_;
}
