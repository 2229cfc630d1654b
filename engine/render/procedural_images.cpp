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

Image MakeSoftDiscImage(int size) {
    Image image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - half) / half;
            const float v = (half - static_cast<float>(y) - 0.5f) / half;
            const float fade = Clamp01(1 - (u * u + v * v));
            image.Set(x, y,
                      {255, 255, 255, static_cast<std::uint8_t>(std::lround(fade * fade * 255))});
        }
    return image;
}

Image MakeHeartImage(int size) {
    // A square turned by 45 degrees, point down, with a circle on each of its upper edges.
    constexpr float kHalfSide = 0.555f, kCentreY = -0.08f, kToEdgeMiddle = 0.3925f;
    return FromDistance(size, [](float u, float v) {
        float y = v - kCentreY;
        float square = std::max(std::fabs(u + y), std::fabs(y - u)) * 0.70710678f - kHalfSide;
        float lobe = std::min(std::hypot(u + kToEdgeMiddle, y - kToEdgeMiddle),
                              std::hypot(u - kToEdgeMiddle, y - kToEdgeMiddle)) -
                     kHalfSide;
        return std::min(square, lobe);
    });
}

}  // namespace engine
