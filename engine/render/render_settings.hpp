#pragma once

#include "engine/math/vec.hpp"

namespace engine {

// Scene-wide lighting and fog: a hemisphere ambient (sky, equator, ground) and linear fog.
class RenderSettings {
public:
    static inline Rgba ambientSkyColor{0.55f, 0.62f, 0.75f, 1};
    static inline Rgba ambientEquatorColor{0.45f, 0.45f, 0.45f, 1};
    static inline Rgba ambientGroundColor{0.25f, 0.22f, 0.20f, 1};
    static inline bool fog = true;
    static inline Rgba fogColor{0.62f, 0.72f, 0.85f, 1};
    static inline float fogStartDistance = 25;
    static inline float fogEndDistance = 90;
    static inline Vec3 lightDirection{-0.35f, -0.8f, 0.5f};  // the one directional light
    static inline Rgba lightColor{1, 0.96f, 0.9f, 1};

    static void Reset() {
        ambientSkyColor = {0.55f, 0.62f, 0.75f, 1};
        ambientEquatorColor = {0.45f, 0.45f, 0.45f, 1};
        ambientGroundColor = {0.25f, 0.22f, 0.20f, 1};
        fog = true;
        fogColor = {0.62f, 0.72f, 0.85f, 1};
        fogStartDistance = 25;
        fogEndDistance = 90;
        lightDirection = {-0.35f, -0.8f, 0.5f};
        lightColor = {1, 0.96f, 0.9f, 1};
    }
};

}  // namespace engine
