#pragma once

#include <cstdint>
#include <span>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"

// Measures the frame rate over intervals of game time and writes it, with the frame time, into
// the text label on its own node after each interval.
class FPSDisplay : public engine::SceneComponent {
public:
    float updateInterval = 0.5f;
    bool showMedian = false;
    float medianLearnrate = 0.05f;

    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }

    void ResetMedianAndAverage();

    void OnStart() override;
    void OnFrame() override;

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&FPSDisplay::ResetMedianAndAverage>("ResetMedianAndAverage"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }

private:
    void CloseInterval();

    float accum = 0;
    std::int32_t frames = 0;
    float timeleft = 0;
    float currentFPS = 0;
    float median = 0;
    float average = 0;
    engine::Ref<engine::UiText> uguiText;
};
