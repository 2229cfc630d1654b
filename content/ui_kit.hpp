#pragma once

#include <string>

#include "engine/math/vec.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class UiButton;
}

// Helpers the screen builders share to lay out controls on the 1080 x 1920 canvas.
namespace ui_kit {

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};  // the point of the parent the control hangs from
    engine::Vec2 offset;              // canvas units from that point
    engine::Vec2 size{100, 100};
};

// A rectangle stretched over its whole parent, optionally filled; a fill that `blocksPresses`
// keeps presses from whatever lies beneath it.
engine::SceneNode& Panel(engine::SceneNode& parent, const std::string& name,
                         engine::Rgba fill = {0, 0, 0, 0}, bool blocksPresses = false);
engine::SceneNode& Box(engine::SceneNode& parent, const std::string& name, const Place& place,
                       engine::Rgba fill, float cornerRadius = 0);
engine::UiText& Label(engine::SceneNode& parent, const std::string& name, const Place& place,
                      const std::string& text, float fontSize, engine::Rgba color,
                      engine::TextAlign align = engine::TextAlign::Center);
// A rounded button with a caption; bind its onClick afterwards.
engine::UiButton& Button(engine::SceneNode& parent, const std::string& name, const Place& place,
                         const std::string& caption, engine::Rgba fill, float fontSize = 72);

}  // namespace ui_kit
