/*
 * Breaks text into measured lines and places them in a box. BreakLines cuts at newlines and passes
 * each paragraph to WrapParagraph when there is a width to fit; LayoutText then steps down the
 * lines from the block's top and has the font emit their glyphs. A TextLine is a view into the
 * caller's text, which must outlive it. MeasureText and LayoutText each keep a static line buffer
 * between calls, so neither may run on two threads at once.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>

#include "engine/ui/font.hpp"

namespace engine {

namespace {

// Breaks one paragraph (no newlines) at spaces to fit `maxWidth`.
void WrapParagraph(const Font& font, std::string_view para, float size, float maxWidth,
                   std::vector<TextLine>& out) {
    const float space = font.MeasureWidth(" ", size);
    std::size_t lineStart = 0, lineEnd = 0;
    float lineWidth = 0;
    bool lineEmpty = true;
    // The bound includes `para.size()`, so an empty paragraph still passes once and yields one
    // empty line.
    for (std::size_t i = 0; i <= para.size();) {
        std::size_t wordEnd = std::min(para.find(' ', i), para.size());
        float wordWidth = font.MeasureWidth(para.substr(i, wordEnd - i), size);
        // With a space of 10, words of 40, 40 and 30 and a limit of 100, the first two make a line
        // of 90 and the third, needing 130, starts the next. `lineEmpty` lets an overlong first
        // word stay without an empty line before it.
        if (!lineEmpty && lineWidth + space + wordWidth > maxWidth) {
            out.push_back({para.substr(lineStart, lineEnd - lineStart), lineWidth});
            lineStart = i;
            lineWidth = wordWidth;
        } else {
            lineWidth += (lineEmpty ? 0 : space) + wordWidth;
        }
        lineEmpty = false;
        // The end stops short of the space and the next word starts after it, so a space at a
        // break belongs to neither line.
        lineEnd = wordEnd;
        i = wordEnd + 1;
    }
    out.push_back({para.substr(lineStart, lineEnd - lineStart), lineWidth});
}

float HorizontalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            return 0;
        case TextAlign::TopRight:
        case TextAlign::Right:
        case TextAlign::BottomRight:
            return 1;
        default:
            return 0.5f;
    }
}

// 1 for top, 0.5 for middle, 0 for bottom.
float VerticalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            return 1;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight:
            return 0;
        default:
            return 0.5f;
    }
}

}  // namespace

float AlignedLineStart(TextAlign align, const ScreenRect& box, float width) {
    // A line wider than the box makes the difference negative: 140 in a box of 100 starts 20 left
    // of it when centred and 40 left when right-aligned.
    return box.min.x + (box.size().x - width) * HorizontalFactor(align);
}

void BreakLines(const Font& font, std::string_view text, float size, float maxWidth,
                std::vector<TextLine>& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view para = text.substr(start, end - start);
        // Drops the carriage return of a CRLF ending so that it is neither measured nor drawn.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth > 0)
            WrapParagraph(font, para, size, maxWidth, out);
        else
            out.push_back({para, font.MeasureWidth(para, size)});
        // Tested after the paragraph is added, so empty text gives one line and "a\n" gives two.
        if (end == text.size()) break;
        start = end + 1;
    }
}

Vec2 MeasureText(const Font& font, std::string_view text, float size, float maxWidth) {
    static std::vector<TextLine> lines;
    BreakLines(font, text, size, maxWidth, lines);
    float width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return {width, font.LineHeight(size) * static_cast<float>(lines.size())};
}

void LayoutText(const Font& font, std::string_view text, float size, const ScreenRect& box,
                TextAlign align, bool wrap, Rgba color, std::vector<UiQuad>& out) {
    if (text.empty() || size <= 0) return;
    static std::vector<TextLine> lines;
    BreakLines(font, text, size, wrap ? box.size().x : 0, lines);
    const float lineHeight = font.LineHeight(size);
    // Two lines of 20 in a box from 0 to 100 make a block of 40, whose top is at 70 when centred.
    const float block = lineHeight * static_cast<float>(lines.size());
    const float v = VerticalFactor(align);
    // The block's top edge: flush with the box's top, centred, or resting on its bottom.
    float top = box.max.y - (box.size().y - block) * (1 - v);
    // y points up, so the baseline lies below the top and each further line subtracts a line
    // height.
    float baseline = top - font.Ascent(size);
    for (const TextLine& line : lines) {
        float x = AlignedLineStart(align, box, line.width);
        font.EmitLine(line.text, {x, baseline}, size, color, out);
        baseline -= lineHeight;
    }
}

}  // namespace engine
