/*
 * Stores pictures as tightly packed RGBA bytes and converts them to and from PNG in memory through
 * the stb libraries, whose own file access is compiled out. Reading and writing files goes through
 * Files, with the PNG functions working on the byte vectors in between. Failures come back as an
 * empty result or false, with a reason where the caller passed an error string.
 */
#include "engine/render/image.hpp"

#include <cmath>
#include <cstdint>

#include "engine/io/files.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {

namespace {
// Clamping first keeps the result within a byte; rounding goes to the nearest value, so 0.5 gives
// 127.5 and then 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
// Index of a pixel's red byte: at width 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92. The
// operands are widened before multiplying, so large pictures don't overflow int. Callers must keep
// x and y inside the picture.
std::size_t Offset(const Image& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
            static_cast<std::size_t>(x)) *
           4;
}
}  // namespace

Pixel Pixel::From(Rgba c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Image::Image(int w, int h, Pixel fill) : width(w), height(h) {
    std::size_t count =
        w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
    // One pass over the bytes, not an insert a pixel: the renderer makes its pictures before the
    // first frame.
    rgba.resize(count * 4);
    // The resize has already zeroed every byte, which is what the default pixel holds.
    if (fill == Pixel{}) return;
    std::uint8_t* p = rgba.data();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        p[0] = fill.r;
        p[1] = fill.g;
        p[2] = fill.b;
        p[3] = fill.a;
    }
}

Pixel Image::At(int x, int y) const {
    std::size_t o = Offset(*this, x, y);
    return {rgba[o], rgba[o + 1], rgba[o + 2], rgba[o + 3]};
}

void Image::Set(int x, int y, Pixel p) {
    std::size_t o = Offset(*this, x, y);
    rgba[o] = p.r;
    rgba[o + 1] = p.g;
    rgba[o + 2] = p.b;
    rgba[o + 3] = p.a;
}

std::vector<std::uint8_t> EncodePng(const Image& image, bool withAlpha) {
    std::vector<std::uint8_t> out;
    if (image.empty()) return out;
    const std::uint8_t* source = image.rgba.data();
    std::vector<std::uint8_t> rgb;
    // Without alpha the three colour bytes are packed together, as the encoder expects for 3
    // channels. The buffer is declared outside this block because source points into it until
    // encoding ends.
    if (!withAlpha) {
        rgb.reserve(image.rgba.size() / 4 * 3);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            rgb.insert(rgb.end(), {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        source = rgb.data();
    }
    int channels = withAlpha ? 4 : 3;
    // Captures nothing, so it converts to the plain function pointer stb takes; the output vector
    // travels through the context pointer.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    // The last argument is the row stride in bytes: a 10-pixel row takes 40 with alpha and 30
    // without.
    stbi_write_png_to_func(append, &out, image.width, image.height, channels, source,
                           image.width * channels);
    return out;
}

bool WritePng(const Image& image, const std::string& path, bool withAlpha, std::string* error) {
    std::vector<std::uint8_t> bytes = EncodePng(image, withAlpha);
    if (bytes.empty()) {
        if (error) *error = "the picture is empty";
        return false;
    }
    return Files::WriteBytes(path, bytes, error);
}

std::optional<Image> DecodePng(const std::vector<std::uint8_t>& bytes, std::string* error) {
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        if (error) *error = "the file is too large for a PNG";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any channel layout to RGBA; channels only receives the file's
    // own count.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    // The pixels are copied into the image before stb's buffer is released.
    image.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

std::optional<Image> ReadPng(const std::string& path, std::string* error) {
    auto bytes = Files::ReadBytes(path, error);
    if (!bytes) return std::nullopt;
    // The decoder's reason is kept apart so that the path can be put in front of it.
    std::string reason;
    auto image = DecodePng(*bytes, &reason);
    if (!image && error) *error = path + ": " + reason;
    return image;
}

}  // namespace engine
