#include "engine/audio/audio_clip.hpp"

#include <cstdlib>
#include <cstring>

#include "engine/audio/audio.hpp"
#include "engine/audio/wav.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

namespace {

std::optional<Pcm> DecodeVorbis(std::span<const std::uint8_t> bytes, std::string& error) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                          &rate, &output);
    if (frames < 0 || !output) {
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    Pcm pcm{channels, rate, {}};
    pcm.samples.assign(output, output + static_cast<std::size_t>(frames) * channels);
    std::free(output);
    if (channels < 1 || channels > 2) {
        error = std::to_string(channels) + " channels; mono or stereo is played";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace

AudioClip::~AudioClip() {
    Audio::ReleaseBuffer(*this);
}

float AudioClip::length() const {
    return pcm_.sampleRate > 0 ? static_cast<float>(pcm_.frames()) / pcm_.sampleRate : 0.0f;
}

bool AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    std::optional<Pcm> pcm;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        pcm = DecodeVorbis(bytes, error);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        pcm = ParseWav(bytes, error);
    else
        error = "neither Ogg Vorbis nor WAV";
    if (!pcm) return false;
    Audio::ReleaseBuffer(*this);
    pcm_ = std::move(*pcm);
    return true;
}

bool AudioClip::LoadFile(const std::string& path) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(path, &error);
    if (bytes && Decode(*bytes, error)) return true;
    Log::Error("Audio: cannot read the clip " + path + ": " + error);
    return false;
}

}  // namespace engine
