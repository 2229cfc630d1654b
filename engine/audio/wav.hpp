#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/pcm.hpp"

namespace engine {

// Reads a RIFF WAVE file of 16-bit integer or 32-bit float samples, mono or stereo. On a
// fault returns nothing with the reason in `error`.
std::optional<Pcm> ParseWav(std::span<const std::uint8_t> bytes, std::string& error);

// Collects 16-bit stereo frames for a WAV file. The file is made (empty) when the sink is
// opened, so a path that cannot be written is known before anything is rendered, and replaced
// whole when it is closed.
class WavFileSink final : public AudioSink {
public:
    // Makes the file; nothing on failure, with the reason in `error`.
    static std::unique_ptr<WavFileSink> Open(const std::string& path, int sampleRate,
                                             std::string& error);
    void Write(const std::int16_t* samples, int frames) override;
    // Writes the whole file; false with the reason on failure.
    bool Close(std::string& error);

private:
    WavFileSink(std::string path, int sampleRate)
        : path_(std::move(path)), sampleRate_(sampleRate) {}
    std::string path_;
    int sampleRate_;
    std::vector<std::uint8_t> bytes_;  // the header's room, then the samples
};

}  // namespace engine
