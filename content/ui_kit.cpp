/*
 * Builds UI controls out of a few shared steps: UiNode makes a child node with its rectangle, Fill
 * gives it a coloured image, and the public helpers combine the two with text or a button. Each
 * helper returns the node or component it made, so that callers can adjust it or bind handlers.
 */
#include "content/ui_kit.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"

namespace ui_kit {

namespace {

// A UI node with a rectangle: placed by `place`, or stretched over its parent without one.
engine::SceneNode& UiNode(engine::SceneNode& parent, const std::string& name, const Place* place) {
    engine::SceneNode& node = parent.CreateChild(name);
    node.layer = engine::kUILayer;
    auto& rect = node.AddComponent<engine::UiRect>();
    if (!place) {
        rect.Stretch();
        return node;
    }
    // Both anchors take the same point, so the control keeps its given size whatever the size of
    // its parent.
    rect.anchorMin = rect.anchorMax = place->anchor;
    rect.anchoredPosition = place->offset;
    rect.sizeDelta = place->size;
    return node;
}

// A fill that a press goes through, unless `pressTarget` (controls take presses).
void Fill(engine::SceneNode& node, engine::Rgba color, float cornerRadius, bool pressTarget) {
    auto& image = node.AddComponent<engine::UiImage>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = pressTarget;
}

}  // namespace

engine::SceneNode& Panel(engine::SceneNode& parent, const std::string& name, engine::Rgba fill,
                         bool blocksPresses) {
    engine::SceneNode& node = UiNode(parent, name, nullptr);
    // A transparent panel gets no image at all, so `blocksPresses` has no effect without a visible
    // fill.
    if (fill.a > 0) Fill(node, fill, 0, blocksPresses);
    return node;
}

engine::SceneNode& Box(engine::SceneNode& parent, const std::string& name, const Place& place,
                       engine::Rgba fill, float cornerRadius) {
    engine::SceneNode& node = UiNode(parent, name, &place);
    // Adds the image even when the fill is transparent; a caller that wants presses turns on its
    // raycastTarget afterwards.
    Fill(node, fill, cornerRadius, false);
    return node;
}

engine::UiText& Label(engine::SceneNode& parent, const std::string& name, const Place& place,
                      const std::string& text, float fontSize, engine::Rgba color,
                      engine::TextAlign align) {
    auto& label = UiNode(parent, name, &place).AddComponent<engine::UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    return label;
}

engine::UiButton& Button(engine::SceneNode& parent, const std::string& name, const Place& place,
                         const std::string& caption, engine::Rgba fill, float fontSize) {
    engine::SceneNode& node = UiNode(parent, name, &place);
    // The corner radius is a quarter of the shorter side: 42.5 for a button of 340 x 170.
    Fill(node, fill, std::min(place.size.x, place.size.y) * 0.25f, true);
    auto& button = node.AddComponent<engine::UiButton>();
    // The caption is a child as large as the button and centred on it, with no image of its own.
    Label(node, "Caption", {{0.5f, 0.5f}, {0, 0}, place.size}, caption, fontSize,
          engine::Rgba::White());
    return button;
}

}  // namespace ui_kit
