#include "engine/render/procedural_images.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Fills a size x size picture from a signed distance (in pixels, negative inside) per pixel
// centre given in -1..1 coordinates, y up.
template <class Distance>
Image FromDistance(int size, Distance distance) {
    Image image(size, size);
    float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f - half) / half;
            float v = (half - static_cast<float>(y) - 0.5f) / half;
            float coverage = Clamp01(0.5f - distance(u, v) * half);
            image.Set(x, y,
                      {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255))});
        }
    return image;
}

}  // namespace

Image MakeDiscImage(int size) {
    return FromDistance(size, [](float u, float v) { return std::sqrt(u * u + v * v) - 0.95f; });
}

Image MakeHeartImage(int size) {
    // Two circles on top of a square turned by 45 degrees.
    return FromDistance(size, [](float u, float v) {
        const float r = 0.42f;
        float lobes =
            std::min(std::hypot(u + 0.4f, v - 0.35f), std::hypot(u - 0.4f, v - 0.35f)) - r;
        float ru = (u + v + 0.25f) * 0.7071f, rv = (v - u + 0.25f) * 0.7071f;
        // Distance to a square of half-size s centred where the lobes meet, pointing down.
        const float s = 0.59f;
        float du = std::fabs(ru - 0.02f) - s, dv = std::fabs(rv - 0.02f) - s;
        float square = std::max(du, dv);
        return std::min(lobes, square);
    });
}

}  // namespace engine
