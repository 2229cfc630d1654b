#pragma once

#include <cstdint>

#include "engine/math/vec.hpp"

namespace engine {

// Scene-wide lighting and fog: a hemisphere ambient (sky, equator, ground), one directional
// light and linear fog. Each loaded scene has its own: a load starts from the defaults below,
// what the scene's builder sets is the scene's authored settings, and changes made while the
// scene runs (a theme's colours) last until the next load.
struct RenderSettings {
    Rgba ambientSkyColor{0.55f, 0.62f, 0.75f, 1};
    Rgba ambientEquatorColor{0.45f, 0.45f, 0.45f, 1};
    Rgba ambientGroundColor{0.25f, 0.22f, 0.20f, 1};
    bool fog = true;
    Rgba fogColor{0.62f, 0.72f, 0.85f, 1};
    float fogStartDistance = 25;
    float fogEndDistance = 90;
    Vec3 lightDirection{-0.35f, -0.8f, 0.5f};
    Rgba lightColor{1, 0.96f, 0.9f, 1};

    // The settings of the active scene (or of no scene, before the first load).
    static RenderSettings& Current();
    static void Reset();

private:
    static RenderSettings current_;
    static std::uint64_t currentScene_;  // the serial of the scene `current_` belongs to
};

}  // namespace engine
