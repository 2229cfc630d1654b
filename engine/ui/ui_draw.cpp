/*
 * Turns the components of one UI node into quads in window pixels. DrawUiNode picks a drawing
 * function by component type, and sizes held in canvas units are multiplied by the entry's `unit`
 * on the way. Solid shapes go through Fill and glyphs through LayoutText. Quads are appended back
 * to front, so the order of calls is the stacking order.
 */
#include "engine/ui/ui_draw.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

namespace {

Rgba Tinted(Rgba c, Rgba t) {
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

void Fill(const ScreenRect& r, Rgba color, float radius, std::vector<UiQuad>& out) {
    // Callers need not test for emptiness: a slider at its minimum has a fill of zero width, which
    // adds no quad here.
    if (color.a <= 0 || r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    // `texture` keeps its default of 0, which marks a plain fill, so the texture coordinates stay
    // unset.
    UiQuad q;
    q.min = r.min;
    q.max = r.max;
    q.color = color;
    q.cornerRadius = radius;
    out.push_back(q);
}

void DrawImage(const UiImage& image, const UiNodeRect& e, std::vector<UiQuad>& out) {
    Rgba color = image.color;
    // A button on the same node multiplies the image's colour, alpha included, so a white image
    // shows the tint itself.
    if (const UiButton* button = e.node->GetComponent<UiButton>())
        color = Tinted(color, button->tint());
    Fill(e.rect, color, image.cornerRadius * e.unit, out);
}

void DrawSlider(const UiSlider& slider, const UiNodeRect& e, std::vector<UiQuad>& out) {
    const ScreenRect& r = e.rect;
    const float height = r.size().y;
    const float thickness = height * 0.35f;
    const float cy = r.center().y;
    // In a rectangle 200 wide, a value a quarter of the way along puts `x` 50 from the left. The
    // handle is centred there, so at either end half of it reaches past the rectangle.
    const float x = r.min.x + r.size().x * slider.normalizedValue();
    ScreenRect track{{r.min.x, cy - thickness * 0.5f}, {r.max.x, cy + thickness * 0.5f}};
    Fill(track, slider.trackColor, thickness * 0.5f, out);
    Fill({track.min, {x, track.max.y}}, slider.fillColor, thickness * 0.5f, out);
    const float handle = slider.handleSize > 0 ? slider.handleSize * e.unit : height;
    Vec2 half{handle * 0.5f, handle * 0.5f};
    // A radius of half the side makes the square handle a circle.
    Fill({Vec2{x, cy} - half, Vec2{x, cy} + half}, slider.handleColor, handle * 0.5f, out);
}

void DrawInputField(const UiInputField& field, const UiNodeRect& e, const Font* font,
                    std::vector<UiQuad>& out) {
    if (!font) return;
    const float pad = field.padding * e.unit;
    // Padding narrows the box at the left and right only; the full height remains for vertical
    // alignment.
    ScreenRect box{{e.rect.min.x + pad, e.rect.min.y}, {e.rect.max.x - pad, e.rect.max.y}};
    const float size = field.fontSize * e.unit;
    const bool empty = field.text().empty();
    const std::string& shown = empty ? field.placeholder : field.text();
    LayoutText(*font, shown, size, box, field.alignment, false,
               empty ? field.placeholderColor : field.textColor, out);
    // The caret blinks at the end of the text, on real time so a paused game still shows it.
    if (!field.focused() || std::fmod(Time::unscaledTime(), 1.0f) >= 0.5f) return;
    // The placeholder is not part of the text, so over it the caret stands where an empty line
    // would start: at the left edge, or in the middle when centred.
    const float width = empty ? 0 : font->MeasureWidth(field.text(), size);
    const float x = AlignedLineStart(field.alignment, box, width) + width;
    const float cy = e.rect.center().y;
    // At a size of 50 pixels the caret is 3 wide; the floor of 1 keeps it from thinning below a
    // pixel with small text.
    const float caret = std::max(1.0f, size * 0.06f);
    Fill({{x, cy - size * 0.5f}, {x + caret, cy + size * 0.5f}}, field.textColor, 0, out);
}

}  // namespace

void DrawUiNode(const UiNodeRect& entry, const Font* font, std::vector<UiQuad>& out) {
    for (const auto& component : entry.node->components()) {
        const SceneComponent* c = component.get();
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const UiImage*>(c)) {
            DrawImage(*image, entry, out);
        } else if (const auto* text = dynamic_cast<const UiText*>(c)) {
            // Only text depends on the font, so images and sliders are still drawn without one.
            if (font)
                LayoutText(*font, text->text, text->fontSize * entry.unit, entry.rect,
                           text->alignment, text->wrap, text->color, out);
        } else if (const auto* slider = dynamic_cast<const UiSlider*>(c)) {
            DrawSlider(*slider, entry, out);
        } else if (const auto* field = dynamic_cast<const UiInputField*>(c)) {
            DrawInputField(*field, entry, font, out);
        }
    }
}

}  // namespace engine
