#pragma once

namespace engine {

// The size of the drawable area in pixels, set by the backend (or a test).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    static void Reset() { SetSize(720, 1280); }

private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
};

}  // namespace engine
