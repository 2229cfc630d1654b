#include "content/ui_kit.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"

namespace ui_kit {

namespace {
engine::UiRect& Placed(engine::SceneNode& node, const Place& place) {
    auto& rect = node.AddComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = place.anchor;
    rect.anchoredPosition = place.offset;
    rect.sizeDelta = place.size;
    return rect;
}
}  // namespace

engine::SceneNode& Panel(engine::SceneNode& parent, const std::string& name, engine::Rgba fill) {
    engine::SceneNode& node = parent.CreateChild(name);
    node.layer = engine::kUILayer;
    node.AddComponent<engine::UiRect>().Stretch();
    if (fill.a > 0) {
        auto& image = node.AddComponent<engine::UiImage>();
        image.color = fill;
        image.raycastTarget = false;
    }
    return node;
}

engine::SceneNode& Box(engine::SceneNode& parent, const std::string& name, const Place& place,
                       engine::Rgba fill, float cornerRadius) {
    engine::SceneNode& node = parent.CreateChild(name);
    node.layer = engine::kUILayer;
    Placed(node, place);
    auto& image = node.AddComponent<engine::UiImage>();
    image.color = fill;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = false;
    return node;
}

engine::UiText& Label(engine::SceneNode& parent, const std::string& name, const Place& place,
                      const std::string& text, float fontSize, engine::Rgba color,
                      engine::TextAlign align) {
    engine::SceneNode& node = parent.CreateChild(name);
    node.layer = engine::kUILayer;
    Placed(node, place);
    auto& label = node.AddComponent<engine::UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    return label;
}

engine::UiButton& Button(engine::SceneNode& parent, const std::string& name, const Place& place,
                         const std::string& caption, engine::Rgba fill, float fontSize) {
    engine::SceneNode& node = parent.CreateChild(name);
    node.layer = engine::kUILayer;
    Placed(node, place);
    auto& image = node.AddComponent<engine::UiImage>();
    image.color = fill;
    image.cornerRadius = std::min(place.size.x, place.size.y) * 0.25f;
    auto& button = node.AddComponent<engine::UiButton>();
    Label(node, "Caption", {{0.5f, 0.5f}, {0, 0}, place.size}, caption, fontSize,
          engine::Rgba::White());
    return button;
}

}  // namespace ui_kit
