/*
 * Draws the block means of swipes, sections and knights as a line chart in memory and writes it as
 * PNG. Discs, lines and text all end in Blend, which clips at the image's edges. Later marks cover
 * earlier ones, so the grid and labels come first, then the axes, then the series. The number of
 * blocks is taken from swipes, so the other two series need at least as many values.
 */
#include "app/level_tool/curve_plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/ui/font.hpp"

namespace {

using engine::Image;
using engine::Pixel;
using engine::Rgba;

constexpr int kWidth = 960, kHeight = 560;
constexpr int kLeft = 80, kRight = 40, kTop = 70, kBottom = 70;

void Blend(Image& image, int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage <= 0) return;
    Pixel p = image.At(x, y);
    // The share of the new colour: black over white with a share of 0.25 gives 255 - 63.75,
    // rounded to 191.
    const float a = std::min(1.0f, coverage * c.a);
    auto mix = [a](std::uint8_t from, float to) {
        return static_cast<std::uint8_t>(std::lround(from + (to * 255 - from) * a));
    };
    image.Set(x, y, {mix(p.r, c.r), mix(p.g, c.g), mix(p.b, c.b), 255});
}

void Disc(Image& image, float cx, float cy, float radius, Rgba c) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1);
             ++x) {
            float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // d runs from the disc's centre to the pixel's centre, so the edge fades over one
            // pixel: with radius 5, a distance of 4.5 is fully covered, 5 is half covered and 5.5
            // is bare.
            Blend(image, x, y, c, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
        }
}

void Line(Image& image, float x0, float y0, float x1, float y1, float width, Rgba c) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // About one disc for each pixel of length, close enough to merge into a stroke. At least one
    // step is kept, so a line of no length does not divide by zero.
    const int steps = std::max(1, static_cast<int>(length));
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Disc(image, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
    }
}

// Text with its left end at (x, baseline), in image rows from the top.
void Text(Image& image, const engine::Font& font, const std::string& text, float x, float baseline,
          float size, Rgba c) {
    std::vector<engine::UiQuad> quads;
    // The font's quads have y going up while image rows count down, so the baseline is turned over
    // here and the quad's edges are turned back below.
    font.EmitLine(text, {x, static_cast<float>(image.height) - baseline}, size, c, quads);
    const engine::UiFontAtlas& atlas = font.atlas();
    for (const engine::UiQuad& q : quads) {
        const int top = image.height - static_cast<int>(std::ceil(q.max.y));
        const int bottom = image.height - static_cast<int>(std::floor(q.min.y));
        for (int y = top; y < bottom; ++y)
            for (int x0 = static_cast<int>(q.min.x); x0 < static_cast<int>(std::ceil(q.max.x));
                 ++x0) {
                // Samples at the pixel's centre. In y the top row takes uvMin.y, so v needs no
                // turning over.
                float u = (static_cast<float>(x0) + 0.5f - q.min.x) / (q.max.x - q.min.x);
                float v = (static_cast<float>(y - top) + 0.5f) / static_cast<float>(bottom - top);
                int ax = static_cast<int>((q.uvMin.x + (q.uvMax.x - q.uvMin.x) * u) *
                                          static_cast<float>(atlas.width));
                int ay = static_cast<int>((q.uvMin.y + (q.uvMax.y - q.uvMin.y) * v) *
                                          static_cast<float>(atlas.height));
                // The loop starts at the truncated left edge, so u can fall below 0: with min.x at
                // 10.8, the first pixel centre is 10.5. Clamping keeps the index inside the atlas.
                ax = std::clamp(ax, 0, atlas.width - 1);
                ay = std::clamp(ay, 0, atlas.height - 1);
                float alpha = atlas.alpha[static_cast<std::size_t>(ay * atlas.width + ax)] / 255.0f;
                Blend(image, x0, y, c, alpha);
            }
    }
}

// %g drops trailing zeros, so the axis shows "15" and not "15.000000".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

bool WriteCurvePlot(const CurveFigures& figures, int block, const std::string& path,
                    std::string& error) {
    auto font = engine::Font::Load(CC_FONT_FILE);
    if (!font) {
        error = "the font " CC_FONT_FILE " cannot be read";
        return false;
    }
    Image image(kWidth, kHeight, {255, 255, 255, 255});
    const Rgba ink{0.15f, 0.15f, 0.2f, 1}, grid{0.85f, 0.86f, 0.9f, 1};
    const std::size_t blocks = figures.swipes.size();
    double top = 0;
    for (const auto* series : {&figures.swipes, &figures.sections, &figures.knights})
        for (double v : *series)
            top = std::max(top, v);
    // Rounded up to a multiple of 5, so that the last grid line lies on the plot's top edge: 17.2
    // becomes 20, and 15 stays 15.
    top = std::ceil(top / 5) * 5;
    const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // The blocks spread over the 840 pixels between the side margins: of five blocks, the second
    // sits at 80 + 840 / 4 = 290. A lone block goes in the middle, as blocks - 1 would be a zero
    // divisor.
    auto px = [&](std::size_t i) {
        return kLeft +
               plotW * (blocks < 2 ? 0.5f : static_cast<float>(i) / static_cast<float>(blocks - 1));
    };
    // Rows count down, so the share is taken from 1: with top at 20, a value of 5 lands at 70 +
    // 420 * 0.75 = 385.
    auto py = [&](double v) { return kTop + plotH * static_cast<float>(1 - v / top); };

    for (double v = 0; v <= top; v += 5) {
        Line(image, kLeft, py(v), kWidth - kRight, py(v), 1, grid);
        Text(image, *font, Number(v), kLeft - 40, py(v) + 6, 18, ink);
    }
    for (std::size_t i = 0; i < blocks; ++i) {
        // Levels count from 1: with 10 levels a block, the third label is "21-30".
        const int first = static_cast<int>(i) * block + 1;
        Text(image, *font, std::to_string(first) + "-" + std::to_string(first + block - 1),
             px(i) - 22, kHeight - kBottom + 28, 16, ink);
    }
    Line(image, kLeft, kTop, kLeft, kHeight - kBottom, 2, ink);
    Line(image, kLeft, kHeight - kBottom, kWidth - kRight, kHeight - kBottom, 2, ink);

    struct Series {
        const std::vector<double>* values;
        Rgba colour;
        std::string name;
    };
    const Series series[] = {
        {&figures.swipes, {0.90f, 0.45f, 0.10f, 1}, "needed swipes (par)"},
        {&figures.sections, {0.20f, 0.45f, 0.80f, 1}, "sections"},
        {&figures.knights, {0.75f, 0.15f, 0.20f, 1}, "knights"},
    };
    float legendX = kLeft + 20;
    for (const Series& s : series) {
        // Written as i + 1 < blocks because blocks is unsigned, and blocks - 1 would wrap round
        // for an empty series.
        for (std::size_t i = 0; i + 1 < blocks; ++i)
            Line(image, px(i), py((*s.values)[i]), px(i + 1), py((*s.values)[i + 1]), 3, s.colour);
        for (std::size_t i = 0; i < blocks; ++i)
            Disc(image, px(i), py((*s.values)[i]), 5, s.colour);
        Disc(image, legendX, kTop - 22, 6, s.colour);
        Text(image, *font, s.name, legendX + 12, kTop - 16, 18, ink);
        // Measured at size 18, the size the name is drawn in, so the next entry starts clear of
        // it.
        legendX += font->MeasureWidth(s.name, 18) + 50;
    }
    // The correlations are rounded to three decimals, so 0.98765 is shown as 0.988.
    Text(image, *font,
         "Mean per block of " + std::to_string(block) +
             " levels; rank correlation with the block: swipes " +
             Number(std::round(figures.swipesRank * 1000) / 1000) + ", sections " +
             Number(std::round(figures.sectionsRank * 1000) / 1000),
         kLeft, kHeight - 14, 18, ink);
    return engine::WritePng(image, path, false, &error);
}
