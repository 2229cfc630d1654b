#pragma once

#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class Scene;

struct GuideLine {
    Vec3 from, to;
    Rgba color;
};

// Development guides: lines in the world drawn over the window's frame when switched on, never
// in pictures the game makes of itself. Lines asked for during a frame, and those that
// components give in OnDrawGuides, are shown with that frame. Switched off, asking costs nothing.
class Guides {
public:
    static void SetEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }

    static void DrawLine(Vec3 from, Vec3 to, Rgba color = Rgba::White());
    static void DrawRay(Vec3 from, Vec3 direction, Rgba color = Rgba::White()) {
        DrawLine(from, from + direction, color);
    }

    // Asks every live component of `scene` for its guides, then makes the lines gathered since
    // the last call the ones `shown()` returns. The window's renderer calls it once a frame.
    static void Collect(const Scene* scene);
    static const std::vector<GuideLine>& shown() { return shown_; }

    static void Reset();

private:
    static inline bool enabled_ = false;
    static inline std::vector<GuideLine> pending_;
    static inline std::vector<GuideLine> shown_;
};

}  // namespace engine
