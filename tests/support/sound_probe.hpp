#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/pcm.hpp"

namespace testing_support {

// Keeps every rendered stereo frame.
class MemorySink final : public engine::AudioSink {
public:
    void Write(const std::int16_t* block, int frames) override {
        samples.insert(samples.end(), block, block + 2 * frames);
    }
    int frames() const { return static_cast<int>(samples.size() / 2); }
    std::vector<std::int16_t> samples;
};

// The in-memory mix at 48 kHz made the process's sound device for as long as it lives.
class Loopback {
public:
    Loopback();
    ~Loopback();
    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;
    MemorySink sink;

private:
    std::unique_ptr<engine::AudioDevice> device_;
};

// A sine tone at `amplitude` of full scale, the same in every channel.
engine::Pcm Tone(float hertz, float seconds, int channels = 1, float amplitude = 0.5f,
                 int rate = 48000);
// RMS of both channels over [from, to) seconds of interleaved stereo at 48 kHz, 0..1.
float Rms(const std::vector<std::int16_t>& stereo, float from, float to);
// RMS of one channel (0 left, 1 right) over the whole recording.
float ChannelRms(const std::vector<std::int16_t>& stereo, int channel);
// The largest magnitude of any sample, 0..32768.
int Peak(const std::vector<std::int16_t>& samples);

}  // namespace testing_support
