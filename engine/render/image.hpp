#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
    static Pixel From(Rgba c);
};

// The channel layouts a picture can be made in: 8 bits each of red, green and blue, or of
// alpha, red, green and blue.
enum class PixelFormat { RGB24, ARGB32 };
constexpr bool HasAlpha(PixelFormat format) {
    return format == PixelFormat::ARGB32;
}

// An 8-bit RGBA picture, rows from the top down (as PNG files store them).
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h, Pixel fill = {});
    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);
};

// PNG bytes of `image`, with or without its alpha channel; empty for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image, bool withAlpha);
// Writes `image` as a PNG file, replacing the file atomically.
bool WritePng(const Image& image, const std::string& path, bool withAlpha,
              std::string* error = nullptr);
// A PNG decoded to RGBA, or nothing (with the reason in `error`).
std::optional<Image> DecodePng(const std::vector<std::uint8_t>& bytes,
                               std::string* error = nullptr);
std::optional<Image> ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine
