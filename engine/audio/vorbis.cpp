/*
 * Puts stb_vorbis to three uses on bytes in memory: reading a stream's format and length, decoding
 * it whole, and decoding it in pieces. The first two release what the library allocated before
 * they return and refuse more than two channels. A VorbisStream instead owns an open decoder for
 * its lifetime, and its Open does not check the channel count.
 */
#include "engine/audio/vorbis.hpp"

#include <cstdlib>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

namespace {

constexpr const char* kUnreadable = "not a readable Ogg Vorbis stream";

// The decoder reads from `bytes` as it goes and makes no copy, so they must stay alive until it is
// closed. Null on failure; the library's fault code is dropped.
stb_vorbis* OpenDecoder(std::span<const std::uint8_t> bytes) {
    int fault = 0;
    return stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &fault, nullptr);
}

bool Playable(int channels, std::string& error) {
    if (channels >= 1 && channels <= 2) return true;
    error = std::to_string(channels) + " channels; mono or stereo is played";
    return false;
}

}  // namespace

std::optional<VorbisInfo> ReadVorbisInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    stb_vorbis* decoder = OpenDecoder(bytes);
    if (!decoder) {
        error = kUnreadable;
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    // Counted per channel, so this is frames, and asked for while the decoder is still open.
    const unsigned frames = stb_vorbis_stream_length_in_samples(decoder);
    stb_vorbis_close(decoder);
    if (!Playable(info.channels, error)) return std::nullopt;
    return VorbisInfo{info.channels, static_cast<int>(info.sample_rate), static_cast<int>(frames)};
}

std::optional<Pcm> DecodeVorbis(std::span<const std::uint8_t> bytes, std::string& error) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                          &rate, &output);
    if (frames < 0 || !output) {
        error = kUnreadable;
        return std::nullopt;
    }
    Pcm pcm{channels, rate, {}};
    // `frames` is per channel: 1000 stereo frames are 2000 shorts to copy.
    pcm.samples.assign(output, output + static_cast<std::size_t>(frames) * channels);
    // The library allocated this with malloc. It is freed before the channel check so that both
    // returns below release it.
    std::free(output);
    if (!Playable(channels, error)) return std::nullopt;
    return pcm;
}

std::unique_ptr<VorbisStream> VorbisStream::Open(std::span<const std::uint8_t> bytes) {
    stb_vorbis* decoder = OpenDecoder(bytes);
    if (!decoder) return nullptr;
    const int channels = stb_vorbis_get_info(decoder).channels;
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<VorbisStream>(new VorbisStream(decoder, channels));
}

VorbisStream::~VorbisStream() {
    stb_vorbis_close(decoder_);
}

// The library takes its room in shorts but answers in frames. For 4096 stereo frames it is offered
// 8192 shorts; if it returned 1000, the next call would write from short 2000 with room for 6192.
// A result of 0 ends the loop, and the caller sees a short count.
int VorbisStream::Read(std::int16_t* out, int frames) {
    int read = 0;
    while (read < frames) {
        const int n = stb_vorbis_get_samples_short_interleaved(
            decoder_, channels_, out + static_cast<std::size_t>(read) * channels_,
            (frames - read) * channels_);
        if (n <= 0) break;
        read += n;
    }
    return read;
}

void VorbisStream::Rewind() {
    stb_vorbis_seek_start(decoder_);
}

}  // namespace engine
