#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound: interleaved 16-bit samples.
struct Pcm {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

}  // namespace engine
