/*
 * Answers a blow with a flash, a short freeze and a recoil, each on its own timer that OnFrame
 * counts down. OnStruck starts the flash and stops both animators; when the hold ends, OnFrame
 * releases them and calls Land, which starts the recoil. With reduced motion or no hit-stop the
 * freeze is skipped, and with reduced motion Land does nothing, so only the flash is left.
 */
#include "game/presentation/strike_reaction.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"
#include "game/presentation/motion_preference.hpp"

void StrikeReaction::OnStart() {
    std::vector<engine::MeshRenderer*> renderers;
    node().GetComponentsInChildren(renderers);
    body_.clear();
    for (engine::MeshRenderer* r : renderers)
        body_.emplace_back(r);
}

void StrikeReaction::OnStruck(engine::Animator& striker) {
    SetFlash(true);
    flashLeft_ = flashTime;
    if (MotionPreference::reduced() || hitStop <= 0) {
        Land();
        return;
    }
    // Both figures hold still: the picture stops on the blow.
    striker_ = striker;
    held_ = node().GetComponent<engine::Animator>();
    for (engine::Animator* a : {striker_.get(), held_.get()})
        if (a) a->speed = 0;
    holdLeft_ = hitStop;
}

void StrikeReaction::OnFrame() {
    const float dt = engine::Time::deltaTime();
    // The timer drops only while positive, so its end is met once: 0.01 left and a frame of 0.02
    // give -0.01, and the next frame skips this block.
    if (holdLeft_ > 0 && (holdLeft_ -= dt) <= 0) {
        for (engine::Animator* a : {striker_.get(), held_.get()})
            if (a) a->speed = 1;
        striker_ = nullptr;
        held_ = nullptr;
        Land();
    }
    if (flashLeft_ > 0 && (flashLeft_ -= dt) <= 0) SetFlash(false);
    if (recoilLeft_ > 0) {
        // The clamp makes the last step land on u = 1, where the swing is 0 and the node is back
        // at rest_.
        recoilLeft_ = std::max(recoilLeft_ - dt, 0.0f);
        // Out fast, back slower: a jolt.
        const float u = 1 - recoilLeft_ / recoilTime;
        // Rises to 1 at u = 0.3 and falls to 0 at u = 1; u = 0.15 and u = 0.65 both give 0.5.
        const float swing = u < 0.3f ? u / 0.3f : (1 - u) / 0.7f;
        node().localRotation = rest_ * engine::Quat::Euler({recoil * swing, 0, 0});
    }
}

void StrikeReaction::Land() {
    if (MotionPreference::reduced() || recoilTime <= 0) return;
    // A second blow during a recoil keeps the first rest pose; reading it again would store the
    // tilt.
    if (recoilLeft_ <= 0) rest_ = node().localRotation;
    recoilLeft_ = recoilTime;
}

void StrikeReaction::SetFlash(bool on) {
    for (const auto& renderer : body_) {
        engine::MeshRenderer* r = renderer.get();
        if (!r) continue;
        // Left empty when the flash ends, so the override handed over no longer carries the flash
        // colour.
        engine::PropertyOverride flash;
        if (on) flash.SetColor(engine::Material::kColorProperty, flashColor);
        r->SetPropertyOverride(flash);
    }
}
