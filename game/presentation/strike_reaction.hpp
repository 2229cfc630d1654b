#pragma once

#include <vector>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

// The player's answer to a knight's blow: his body flashes, the strike holds still for a
// hit-stop, then the blow knocks him back, swinging his legs away from the castle about where
// the rope holds him, and he comes back to hang before he falls. The climb's own timings do not
// wait on it.
class StrikeReaction : public engine::SceneComponent {
public:
    float hitStop = 0.08f;  // seconds the blow holds before it lands; none if motion is reduced
    float flashTime = 0.15f;
    engine::Rgba flashColor{1, 0.92f, 0.85f, 1};
    float recoil = 14;         // degrees the blow swings him back
    float recoilTime = 0.16f;  // seconds, out and back

    // Bound to a knight's "Hit" animation event.
    void OnStruck(engine::Animator& striker);
    bool flashing() const { return flashLeft_ > 0; }

    void OnStart() override;
    void OnFrame() override;

private:
    void Land();
    void SetFlash(bool on);

    std::vector<engine::Ref<engine::MeshRenderer>> body_;
    engine::Ref<engine::Animator> striker_;
    engine::Ref<engine::Animator> held_;  // the player's own, held with the striker's
    engine::Quat rest_;
    float recoilLeft_ = 0;
    float holdLeft_ = 0;
    float flashLeft_ = 0;
};
