#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/pcm.hpp"
#include "engine/io/files.hpp"

namespace engine {

// Reads a RIFF WAVE file of 16-bit integer or 32-bit float samples, mono or stereo. On a
// fault returns nothing with the reason in `error`.
std::optional<Pcm> ParseWav(std::span<const std::uint8_t> bytes, std::string& error);

// Writes 16-bit stereo frames to a WAV file as they come. The file is made (empty) when the sink
// is opened, so a path that cannot be written is known before anything is rendered; the frames
// go to a temporary file beside it, which replaces it whole when the sink is closed.
class WavFileSink final : public AudioSink {
public:
    // Makes the file; nothing on failure, with the reason in `error`.
    static std::unique_ptr<WavFileSink> Open(const std::string& path, int sampleRate,
                                             std::string& error);
    void Write(const std::int16_t* samples, int frames) override;
    // Completes the file and puts it in place; false with the reason on failure.
    bool Close(std::string& error);

private:
    WavFileSink(StagedFile file, int sampleRate)
        : file_(std::move(file)), sampleRate_(sampleRate) {}
    void Flush();

    StagedFile file_;
    int sampleRate_;
    std::uint64_t frames_ = 0;
    std::vector<std::uint8_t> pending_;  // samples on their way to the file
};

}  // namespace engine
