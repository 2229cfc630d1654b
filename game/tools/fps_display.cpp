/*
 * Sums a rate per frame until the interval runs out, then updates the smoothed figures and the
 * label and starts a new interval.
 */
#include "game/tools/fps_display.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

void FPSDisplay::ResetMedianAndAverage() {
    median = 0;
    average = 0;
}

void FPSDisplay::OnStart() {
    uguiText = node().GetComponent<engine::UiText>();
    timeleft = updateInterval;
}

void FPSDisplay::OnFrame() {
    float dt = engine::Time::deltaTime();
    // While game time stands still there is no rate to measure, and no interval runs down.
    if (dt <= 0) return;
    timeleft -= dt;
    // Multiplying by the time scale undoes its effect on dt: at scale 0.5, a dt of 0.01 gives 50.
    accum += engine::Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    CloseInterval();
}

void FPSDisplay::CloseInterval() {
    float fps = accum / static_cast<float>(frames);
    average += (std::fabs(fps) - average) * 0.1f;
    // The median moves by at most 5 % of the average at the default rate, 3 for an average of 60,
    // and never past the new value.
    float step = std::min(average * medianLearnrate, std::fabs(fps - median));
    median += fps - median >= 0 ? step : -step;
    currentFPS = fps;
    float shown = showMedian ? median : fps;
    char label[64];
    std::snprintf(label, sizeof label, "%.2f FPS (%.1f ms)", static_cast<double>(shown),
                  1000.0 / static_cast<double>(shown));
    uguiText->text = label;
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}
