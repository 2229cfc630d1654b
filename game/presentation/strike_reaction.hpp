#pragma once

#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class MeshRenderer;
class Rope;
}  // namespace engine

// The player's answer to a knight's blow: his body flashes, the strike holds still for a
// hit-stop, then the blow knocks him back on his rope. The climb's own timings do not wait on it.
class StrikeReaction : public engine::SceneComponent {
public:
    engine::Ref<engine::Rope> rope;  // the rope he hangs on, which carries the knock
    float hitStop = 0.08f;  // seconds the blow holds before it lands; none if motion is reduced
    float flashTime = 0.15f;
    engine::Rgba flashColor{1, 0.92f, 0.85f, 1};
    engine::Vec3 knock{0, 0, -0.6f};  // the speed the blow gives him, world units a second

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
    float holdLeft_ = 0;
    float flashLeft_ = 0;
};
