#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/pcm.hpp"

namespace engine {

// Reads a RIFF WAVE file of 16-bit integer or 32-bit float samples, mono or stereo. On a
// fault returns nothing with the reason in `error`.
std::optional<Pcm> ParseWav(std::span<const std::uint8_t> bytes, std::string& error);

// Streams 16-bit stereo frames into a WAV file. The file is written under a temporary name in
// the same folder and takes its own name when closed whole, so a cut-off run leaves no torn
// file behind.
class WavFileSink final : public AudioSink {
public:
    WavFileSink(const WavFileSink&) = delete;
    WavFileSink& operator=(const WavFileSink&) = delete;
    ~WavFileSink() override;

    // Opens the file for writing; nothing on failure, with the reason in `error`.
    static std::unique_ptr<WavFileSink> Open(const std::string& path, int sampleRate,
                                             std::string& error);
    void Write(const std::int16_t* samples, int frames) override;
    // Completes the header and gives the file its name; false with the reason on failure.
    bool Close(std::string& error);

private:
    WavFileSink(std::FILE* file, std::string path, std::string temporary, int sampleRate);
    std::FILE* file_;
    std::string path_;
    std::string temporary_;
    int sampleRate_;
    std::uint64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace engine
