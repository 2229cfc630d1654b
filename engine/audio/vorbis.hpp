#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/pcm.hpp"

struct stb_vorbis;

namespace engine {

// What an Ogg Vorbis stream holds, read from its headers without decoding it.
struct VorbisInfo {
    int channels = 0;
    int sampleRate = 0;
    int frames = 0;
};

// The headers of an Ogg Vorbis stream of mono or stereo sound; nothing, with the reason in
// `error`, for anything else.
std::optional<VorbisInfo> ReadVorbisInfo(std::span<const std::uint8_t> bytes, std::string& error);

// The whole stream decoded; nothing, with the reason, on a fault.
std::optional<Pcm> DecodeVorbis(std::span<const std::uint8_t> bytes, std::string& error);

// Decodes a stream a piece at a time, from its beginning. The bytes must outlive it.
class VorbisStream {
public:
    // Nothing for bytes that are not a readable stream.
    static std::unique_ptr<VorbisStream> Open(std::span<const std::uint8_t> bytes);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const { return channels_; }
    // Fills `out` with up to `frames` frames of interleaved samples; fewer only at the end.
    int Read(std::int16_t* out, int frames);
    // Back to the beginning.
    void Rewind();

private:
    VorbisStream(stb_vorbis* decoder, int channels) : decoder_(decoder), channels_(channels) {}
    stb_vorbis* decoder_;
    int channels_;
};

}  // namespace engine
