#include "engine/audio/audio_clip.hpp"

#include <cstring>
#include <thread>

#include "engine/audio/audio.hpp"
#include "engine/audio/wav.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"

namespace engine {

namespace {

// The whole stream decoded, or silence for one that is damaged past its headers.
Pcm DecodeOrSilence(const std::vector<std::uint8_t>& bytes) {
    std::string ignored;
    return DecodeVorbis(bytes, ignored).value_or(Pcm{});
}

// Decodes on a thread of its own, which nobody waits for but the first play: a process that ends
// before then does not wait for it. A browser build has no threads: there a clip is decoded when
// it is first played.
std::future<Pcm> DecodeOffThread(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
#if defined(__EMSCRIPTEN__)
    return std::async(std::launch::deferred, [bytes] { return DecodeOrSilence(*bytes); });
#else
    std::promise<Pcm> decoded;
    std::future<Pcm> result = decoded.get_future();
    std::thread([bytes, decoded = std::move(decoded)]() mutable {
        decoded.set_value(DecodeOrSilence(*bytes));
    }).detach();
    return result;
#endif
}

}  // namespace

AudioClip::AudioClip(Pcm pcm) : pcm_(std::move(pcm)) {
    Take(pcm_.channels, pcm_.sampleRate, pcm_.frames());
}

AudioClip::~AudioClip() {
    Audio::ReleaseBuffer(*this);
}

void AudioClip::Take(int channels, int sampleRate, int frames) {
    Audio::ReleaseBuffer(*this);
    channels_ = channels;
    sampleRate_ = sampleRate;
    frames_ = frames;
}

float AudioClip::length() const {
    return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f;
}

const Pcm& AudioClip::pcm() const {
    if (decoding_.valid()) pcm_ = decoding_.get();
    return pcm_;
}

std::unique_ptr<VorbisStream> AudioClip::OpenStream() const {
    return streamed_ ? VorbisStream::Open(*vorbis_) : nullptr;
}

bool AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        std::optional<VorbisInfo> info = ReadVorbisInfo(bytes, error);
        if (!info) return false;
        pcm();  // a decoding still going belongs to the samples being replaced
        auto data = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        Take(info->channels, info->sampleRate, info->frames);
        pcm_ = {};
        streamed_ = info->sampleRate > 0 && info->frames >= kStreamSeconds * info->sampleRate;
        if (streamed_) {
            vorbis_ = std::move(data);
        } else {
            vorbis_ = nullptr;
            decoding_ = DecodeOffThread(std::move(data));
        }
        return true;
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        std::optional<Pcm> wav = ParseWav(bytes, error);
        if (!wav) return false;
        pcm();
        Take(wav->channels, wav->sampleRate, wav->frames());
        pcm_ = std::move(*wav);
        streamed_ = false;
        vorbis_ = nullptr;
        return true;
    }
    error = "neither Ogg Vorbis nor WAV";
    return false;
}

bool AudioClip::LoadFile(const std::string& path) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(path, &error);
    if (bytes && Decode(*bytes, error)) return true;
    Log::Error("Audio: cannot read the clip " + path + ": " + error);
    return false;
}

}  // namespace engine
