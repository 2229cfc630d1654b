/*
 * Plays named procedural clips on a humanoid rig, or on the node itself when there is no rig.
 * SetTrigger and Play choose the clip, OnStart captures the rest pose, and OnFrame advances the
 * time, raises the clip's event and applies the pose.
 */
#include "engine/anim/animator.hpp"

#include <cmath>

#include "engine/anim/procedural_clips.hpp"
#include "engine/anim/ragdoll.hpp"
#include "engine/io/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// Returned by reference, so it has to outlive the call.
const std::string kNone;

}  // namespace

void Animator::SetTrigger(std::string_view trigger) {
    // Recorded and announced before the lookup, so listeners hear even a trigger without a clip;
    // the current clip then plays on.
    history_.emplace_back(trigger);
    onTrigger.Invoke(std::string(trigger));
    if (!FindClip(trigger)) {
        Log::Warning("Animator on '" + node().name + "' has no clip for the trigger '" +
                     std::string(trigger) + "'");
        return;
    }
    Play(trigger);
}

const std::string& Animator::lastTrigger() const {
    return history_.empty() ? kNone : history_.back();
}

HumanoidRig* Animator::humanoid() const {
    if (HumanoidRig* r = rig.get()) return r;
    return node().GetComponent<HumanoidRig>();
}

void Animator::OnStart() {
    if (HumanoidRig* r = humanoid()) {
        for (int i = 0; i < kHumanoidBoneCount; ++i)
            if (const SceneNode* b = r->bone(HumanoidRig::FromIndex(i)))
                restRotation_[static_cast<std::size_t>(i)] = b->localRotation;
        if (const SceneNode* hips = r->hips.get()) restHips_ = hips->localPosition;
    }
    // Set without a rig too, or OnFrame would never animate a plain node.
    restCaptured_ = true;
    // A trigger fired before the start keeps its clip.
    if (clipName_.empty()) Play(defaultClip);
}

void Animator::Play(std::string_view clip) {
    clipName_ = std::string(clip);
    clipTime_ = 0;
}

void Animator::OnFrame() {
    const ProceduralClip* clip = FindClip(clipName_);
    if (!clip || !restCaptured_) return;
    const float before = clipTime_;
    clipTime_ += Time::deltaTime() * speed;
    // Fires on the frame that crosses the event time: with the event at 0.5, a step from 0.48 to
    // 0.52 raises it, and the next frame doesn't.
    if (!clip->event.empty() && before < clip->eventTime && clipTime_ >= clip->eventTime)
        onEvent.Invoke(std::string(clip->event));
    if (clipTime_ >= clip->duration) {
        if (clip->loop) {
            // Keeps the overshoot: 1.25 in a clip of 1.2 goes on from 0.05.
            clipTime_ = std::fmod(clipTime_, clip->duration);
        } else if (const ProceduralClip* next = FindClip(defaultClip)) {
            Play(defaultClip);
            // Poses the default clip in this same frame.
            clip = next;
        } else {
            clipTime_ = clip->duration;  // holds its last pose
        }
    }
    Apply(*clip);
}

void Animator::Apply(const ProceduralClip& clip) {
    HumanoidRig* r = humanoid();
    if (!r) {
        ApplyToNode(clip);
        return;
    }
    const Ragdoll* ragdoll = r->node().GetComponent<Ragdoll>();
    // A limp ragdoll keeps its bones, though clip time runs on.
    if (ragdoll && ragdoll->limp()) return;
    ApplyToRig(*r, clip);
}

void Animator::ApplyToRig(HumanoidRig& r, const ProceduralClip& clip) {
    ClipPose pose;
    clip.pose(clipTime_, pose);
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        SceneNode* b = r.bone(HumanoidRig::FromIndex(i));
        if (!b) continue;
        const std::size_t at = static_cast<std::size_t>(i);
        Quat turn = Quat::Euler(pose.bones[at]);
        if (i == static_cast<int>(HumanoidBone::Hips)) {
            turn = Quat::Euler(pose.rootEuler) * turn;
            b->localPosition = restHips_ + pose.rootOffset;
        }
        // Built from the rest pose each frame, so nothing accumulates.
        b->localRotation = restRotation_[at] * turn;
    }
}

void Animator::ApplyToNode(const ProceduralClip& clip) {
    ClipPose pose;
    clip.pose(clipTime_, pose);
    SceneNode& n = node();
    // Takes off the last frame's offset and turn first, so movement by other code survives: at x =
    // 3.5 with an old offset of 0.5 the base is 3, and a new offset of 0.2 gives 3.2.
    n.localPosition -= nodeOffset_;
    const Quat base = (n.localRotation * nodeTurn_.Inverse()).Normalized();
    nodeTurn_ = Quat::Euler(pose.rootEuler);
    // Stored as rotated, so the next frame subtracts exactly what was added, even if the node has
    // turned.
    nodeOffset_ = base * pose.rootOffset;
    n.localRotation = base * nodeTurn_;
    n.localPosition += nodeOffset_;
}

}  // namespace engine
