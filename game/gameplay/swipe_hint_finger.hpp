#pragma once

#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class UiImage;
}

// A finger picture that shows a swipe: it comes down at `from`, slides to `to`, lifts and
// starts again. It runs on unscaled time, so it goes on while the settings screen has stopped
// the game's time.
class SwipeHintFinger : public engine::SceneComponent {
public:
    engine::Vec2 from, to;  // canvas offsets of the node's rectangle
    float pressSeconds = 0.15f;
    float strokeSeconds = 0.7f;
    float liftSeconds = 0.2f;
    float restSeconds = 0.35f;

    // Keeps the pictures of the node's tree and their authored alpha: called once they are built,
    // while the scene is, since a hint is first shown in the middle of play.
    void TakeParts();

    void OnEnabled() override;
    void OnFrame() override;

private:
    struct Part {
        engine::Ref<engine::UiImage> image;
        float alpha;  // as authored, when fully shown
    };
    std::vector<Part> parts_;
    float startedAt_ = 0;
};
