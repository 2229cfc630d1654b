#include "engine/ui/font.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/io/files.hpp"
#include "engine/io/log.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

namespace {

// Baked large enough that labels a few times bigger still look clean when scaled.
constexpr float kBakeSize = 64;
// As wide as this; as tall as the glyphs need, to a power of two so that a texel's coordinate
// is exact, and at most this.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 1024;
constexpr int kPadding = 1;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFallback = '?';

// Typographic marks beyond Latin-1 that authored texts are likely to hold.
constexpr int kExtraMarks[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                               0x201D, 0x2022, 0x2026, 0x20AC, 0xFFFD};

void Fail(const std::string& path, const std::string& why) {
    Log::Error("Font: cannot load '" + path + "': " + why);
}

// The glyphs' places in the atlas, packed once without pixels, and the atlas height that holds
// them: the packer puts each glyph as low as it fits, so a lower atlas gets the same places.
struct AtlasLayout {
    std::vector<stbrp_rect> rects;
    int height = 0;
};

// Nothing when the glyphs do not fit (or no memory is left for the packer).
std::optional<AtlasLayout> LayOut(const stbtt_fontinfo& info, stbtt_pack_range (&ranges)[2]) {
    stbtt_pack_context trial;
    if (!stbtt_PackBegin(&trial, nullptr, kAtlasWidth, kAtlasMaxHeight, 0, kPadding, nullptr))
        return std::nullopt;
    AtlasLayout layout;
    layout.rects.resize(static_cast<std::size_t>(ranges[0].num_chars + ranges[1].num_chars));
    int count = stbtt_PackFontRangesGatherRects(&trial, &info, ranges, 2, layout.rects.data());
    stbtt_PackFontRangesPackRects(&trial, layout.rects.data(), count);
    stbtt_PackEnd(&trial);
    int used = 0;
    for (const stbrp_rect& r : layout.rects) {
        if (!r.was_packed) return std::nullopt;
        used = std::max(used, r.y + r.h);
    }
    // A row of padding below the lowest glyph, as between any two.
    layout.height = 1;
    while (layout.height < used + kPadding)
        layout.height *= 2;
    return layout;
}

}  // namespace

std::optional<Font> Font::Load(const std::string& path) {
    std::string error;
    // Read as text, as stb_truetype only reads the bytes: no copy of the whole font is made.
    std::optional<std::string> bytes = Files::ReadText(path, &error);
    if (!bytes || bytes->empty()) {
        Fail(path, bytes ? "the file is empty" : error);
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    stbtt_fontinfo info;
    // Too short to hold a font's table directory: stb_truetype would read past the end.
    if (bytes->size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&info, data, 0)) {
        Fail(path, "not a TrueType font");
        return std::nullopt;
    }

    std::vector<stbtt_packedchar> latin(256 - 32), extra(std::size(kExtraMarks));
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kBakeSize;
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = static_cast<int>(latin.size());
    ranges[0].chardata_for_range = latin.data();
    ranges[1].font_size = kBakeSize;
    ranges[1].array_of_unicode_codepoints = const_cast<int*>(kExtraMarks);
    ranges[1].num_chars = static_cast<int>(extra.size());
    ranges[1].chardata_for_range = extra.data();

    std::optional<AtlasLayout> layout = LayOut(info, ranges);
    if (!layout) {
        Fail(path, "its glyphs do not fit the atlas");
        return std::nullopt;
    }
    const int height = layout->height;
    const std::size_t size = static_cast<std::size_t>(kAtlasWidth) * height;
    // Cleared in one fill: a vector clears its bytes one at a time.
    auto pixels = std::make_unique<std::uint8_t[]>(size);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.get(), kAtlasWidth, height, 0, kPadding, nullptr)) {
        Fail(path, "out of memory");
        return std::nullopt;
    }
    // Into the places already found, not packed a second time.
    int rendered =
        stbtt_PackFontRangesRenderIntoRects(&pack, &info, ranges, 2, layout->rects.data());
    stbtt_PackEnd(&pack);
    if (!rendered) {
        Fail(path, "its glyphs do not fit the atlas");
        return std::nullopt;
    }
    Font font;
    font.atlas_.width = kAtlasWidth;
    font.atlas_.height = height;
    font.atlas_.alpha.assign(pixels.get(), pixels.get() + size);
    font.atlas_.version = 1;

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    // Per unit of size: a size of 1 is one pixel of ascent-to-descent height.
    const float unit = scale / kBakeSize;
    font.ascent_ = static_cast<float>(ascent) * unit;
    font.lineHeight_ = static_cast<float>(ascent - descent + lineGap) * unit;

    const float invWidth = 1.0f / static_cast<float>(kAtlasWidth);
    const float invHeight = 1.0f / static_cast<float>(height);
    auto convert = [&](const stbtt_packedchar& pc) {
        Glyph g;
        g.offset = {pc.xoff / kBakeSize, -pc.yoff2 / kBakeSize};
        g.extent = {(pc.xoff2 - pc.xoff) / kBakeSize, (pc.yoff2 - pc.yoff) / kBakeSize};
        g.uvMin = {pc.x0 * invWidth, pc.y0 * invHeight};
        g.uvMax = {pc.x1 * invWidth, pc.y1 * invHeight};
        g.advance = pc.xadvance / kBakeSize;
        g.present = true;
        return g;
    };
    for (std::size_t i = 0; i < latin.size(); ++i)
        font.latin_[32 + i] = convert(latin[i]);
    for (std::size_t i = 0; i < extra.size(); ++i)
        font.extra_.emplace_back(static_cast<char32_t>(kExtraMarks[i]), convert(extra[i]));
    std::sort(font.extra_.begin(), font.extra_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return font;
}

const Font::Glyph& Font::Find(char32_t cp) const {
    if (cp < latin_.size()) {
        if (latin_[cp].present) return latin_[cp];
    } else {
        auto it = std::lower_bound(extra_.begin(), extra_.end(), cp,
                                   [](const auto& e, char32_t c) { return e.first < c; });
        if (it != extra_.end() && it->first == cp) return it->second;
    }
    return latin_[kFallback];
}

char32_t Font::NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (more < 0 || lead >= 0xF5) return kReplacement;
    char32_t cp = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

float Font::MeasureWidth(std::string_view line, float size) const {
    float width = 0;
    for (std::size_t i = 0; i < line.size();)
        width += Find(NextCodePoint(line, i)).advance;
    return width * size;
}

void Font::EmitLine(std::string_view line, Vec2 pen, float size, Rgba color,
                    std::vector<UiQuad>& out) const {
    for (std::size_t i = 0; i < line.size();) {
        const Glyph& g = Find(NextCodePoint(line, i));
        if (g.extent.x > 0 && g.extent.y > 0) {
            UiQuad q;
            q.min = pen + g.offset * size;
            q.max = q.min + g.extent * size;
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            q.color = color;
            q.texture = kFontAtlasTexture;
            out.push_back(q);
        }
        pen.x += g.advance * size;
    }
}

}  // namespace engine
