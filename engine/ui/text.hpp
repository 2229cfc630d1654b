#pragma once

#include <string>

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// A text label laid out inside its node's UiRect. Text is UTF-8; explicit newlines break lines,
// and with `wrap` long lines break at spaces to fit the rectangle's width.
class UiText : public SceneComponent {
public:
    std::string text;
    float fontSize = 48;  // canvas units from the font's ascent to its descent
    Rgba color = Rgba::Black();
    TextAlign alignment = TextAlign::Center;
    bool wrap = false;
};

}  // namespace engine
