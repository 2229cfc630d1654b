#include "engine/render/procedural_images.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A white size x size picture whose alpha is `coverage` (0 to 1) of each pixel centre, given in
// -1..1 coordinates, y up. The alphas go in through a pointer: the scene and the renderer make
// these pictures before the first frame.
template <class Coverage>
Image FromCoverage(int size, Coverage coverage) {
    Image image(size, size, {255, 255, 255, 0});
    if (image.empty()) return image;
    const float half = static_cast<float>(size) * 0.5f;
    std::uint8_t* alpha = image.rgba.data() + 3;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x, alpha += 4) {
            const float u = (static_cast<float>(x) + 0.5f - half) / half;
            const float v = (half - static_cast<float>(y) - 0.5f) / half;
            *alpha = static_cast<std::uint8_t>(std::lround(coverage(u, v) * 255));
        }
    return image;
}

// The same from a signed distance (in pixels, negative inside): a one-pixel soft edge.
template <class Distance>
Image FromDistance(int size, Distance distance) {
    const float half = static_cast<float>(size) * 0.5f;
    return FromCoverage(size,
                        [&](float u, float v) { return Clamp01(0.5f - distance(u, v) * half); });
}

}  // namespace

Image MakeDiscImage(int size) {
    return FromDistance(size, [](float u, float v) { return std::sqrt(u * u + v * v) - 0.95f; });
}

Image MakeSoftDiscImage(int size) {
    return FromCoverage(size, [](float u, float v) {
        const float fade = Clamp01(1 - (u * u + v * v));
        return fade * fade;
    });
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
