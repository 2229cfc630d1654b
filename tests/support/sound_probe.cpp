/*
 * Captures the engine's mix in memory and measures it, and makes sine tones with a known level to
 * feed in. A test keeps a Loopback alive while sound plays, then passes the sink's samples to the
 * measuring functions.
 */
#include "tests/support/sound_probe.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/platform/openal_device.hpp"

namespace testing_support {

Loopback::Loopback() {
    std::string error;
    device_ = engine::OpenLoopbackDevice(engine::kMixRate, &sink, error);
    if (!device_) throw std::runtime_error("no loopback sound device: " + error);
    engine::Audio::SetDevice(device_.get());
}

// Clears the device only if it is still this one, so a device set later by someone else stays.
// This runs before device_ is freed, and device_ goes before the sink it was given.
Loopback::~Loopback() {
    if (engine::Audio::device() == device_.get()) engine::Audio::SetDevice(nullptr);
}

engine::Pcm Tone(float hertz, float seconds, int channels, float amplitude, int rate) {
    engine::Pcm pcm{channels, rate, {}};
    // A fraction of a frame is cut off; 0.5 s at 48000 gives 24000 frames.
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    for (int i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * hertz * i / rate;
        // At amplitude 0.5 the crest is 0.5 * 32767, rounded to 16384.
        const auto v = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(phase)));
        for (int c = 0; c < channels; ++c)
            pcm.samples.push_back(v);
    }
    return pcm;
}

float Rms(const std::vector<std::int16_t>& stereo, float from, float to) {
    // The cut to whole frames comes before the doubling, so the window starts on a left sample:
    // 0.5 s is index 48000. Times past the end are clamped, and an empty window gives 0.
    const auto first = std::min(stereo.size(), static_cast<std::size_t>(from * 48000) * 2);
    const auto last = std::min(stereo.size(), static_cast<std::size_t>(to * 48000) * 2);
    if (last <= first) return 0;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i)
        sum += double(stereo[i]) * stereo[i];
    // A sine at amplitude 0.5 reads about 0.354, which is 0.5 / sqrt(2).
    return static_cast<float>(std::sqrt(sum / double(last - first)) / 32768.0);
}

float ChannelRms(const std::vector<std::int16_t>& stereo, int channel) {
    double sum = 0;
    std::size_t n = 0;
    // Samples alternate left and right, so a stride of 2 stays on one channel.
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++n)
        sum += double(stereo[i]) * stereo[i];
    return n ? static_cast<float>(std::sqrt(sum / double(n)) / 32768.0) : 0.0f;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

}  // namespace testing_support
