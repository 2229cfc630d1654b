#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class MeshRenderer;
class SceneNode;
}  // namespace engine
class Castle;
class Tower;
class TouchController;

// How a stroke feels on the climb: while a finger is down off the UI the free section leans a
// few degrees with it and springs back when it lifts; a turn the section takes gives a light
// vibration tick; the free section's stone warms and cools softly so a player sees which one will
// turn. The section's look (its child "Look") leans, never the section itself, so a turn still ends
// where the swipe rules put it.
class SwipeFeel : public engine::SceneComponent {
public:
    engine::Ref<TouchController> touch;
    float maxLean = 6;        // degrees, reached at the swipe distance
    float followRate = 30;    // per second, while the finger is down
    float springRate = 14;    // per second, back to rest
    float glowPeriod = 1.6f;  // seconds
    engine::Rgba glow{1.0f, 0.86f, 0.55f, 1};
    float glowShare = 0.22f;  // of the way from the stone's colour to `glow`, at the pulse's top

    float lean() const { return lean_; }
    // The section a swipe turns now, or null.
    Tower* freeTower() const;

    void OnStart() override;
    void OnFrame() override;

private:
    void Follow(Tower* tower);
    void Restore();

    engine::Ref<Castle> castle_;
    engine::Ref<Tower> tower_;
    engine::Ref<engine::SceneNode> look_;
    engine::Ref<engine::MeshRenderer> glowing_;
    engine::Rgba restColor_;
    float lastTurn_ = 0;
    bool wasRotating_ = false;
    bool pressed_ = false;
    engine::Vec2 pressedAt_;
    float lean_ = 0;
    float clock_ = 0;
};
