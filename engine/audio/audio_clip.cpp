#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/audio/audio.hpp"
#include "engine/audio/decode_threads.hpp"
#include "engine/audio/wav.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"

namespace engine {

namespace {

// Pieces a streamed clip's peak is looked for in.
constexpr int kPeakFrames = 4096;

float PeakOf(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

// The largest sample of a stream, decoded a piece at a time and kept no longer; what was found
// so far if the process ends first.
float StreamPeak(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<VorbisStream> stream = VorbisStream::Open(bytes);
    if (!stream) return 0;
    std::vector<std::int16_t> piece(static_cast<std::size_t>(kPeakFrames) * stream->channels());
    float peak = 0;
    for (int n; !DecodeThreads::stopping() && (n = stream->Read(piece.data(), kPeakFrames)) > 0;)
        peak = std::max(peak,
                        PeakOf({piece.data(), static_cast<std::size_t>(n) * stream->channels()}));
    return peak;
}

#if defined(__EMSCRIPTEN__)
// The clips whose decoding is put off, oldest first.
std::vector<const AudioClip*>& Waiting() {
    static auto* waiting = new std::vector<const AudioClip*>();
    return *waiting;
}

void StopWaiting(const AudioClip* clip) {
    auto& waiting = Waiting();
    waiting.erase(std::remove(waiting.begin(), waiting.end(), clip), waiting.end());
}
#endif

// Runs `work` on a decoding thread, which nobody waits for but the first play. A browser build
// has no threads to spare: there the work waits for its first use or for a frame to pick it up
// (DecodeWaiting).
template <class Work>
auto OffThread(Work work) {
#if defined(__EMSCRIPTEN__)
    return std::async(std::launch::deferred, std::move(work));
#else
    using Result = decltype(work());
    std::promise<Result> done;
    std::future<Result> result = done.get_future();
    // Shared, as the thread's work must be copyable and a promise is not.
    DecodeThreads::Start(
        [work = std::move(work), done = std::make_shared<std::promise<Result>>(std::move(done))] {
            done->set_value(work());
        });
    return result;
#endif
}

}  // namespace

AudioClip::AudioClip(Pcm pcm) : pcm_(std::move(pcm)), samplePeak_(PeakOf(pcm_.samples)) {
    Take(pcm_.channels, pcm_.sampleRate, pcm_.frames());
}

AudioClip::~AudioClip() {
#if defined(__EMSCRIPTEN__)
    StopWaiting(this);
#endif
    Audio::ReleaseBuffer(*this);
}

bool AudioClip::DecodeWaiting() {
#if defined(__EMSCRIPTEN__)
    auto& waiting = Waiting();
    auto next = std::find_if(waiting.begin(), waiting.end(), [](const AudioClip* clip) {
        return !clip->unread() || Files::Exists(clip->unread_);
    });
    if (next == waiting.end()) return false;
    const AudioClip& clip = **next;
    // Its file read now, its decoding (queued anew) in a later call.
    if (clip.unread())
        clip.Settle();
    else
        clip.Wait();
    return true;
#else
    return false;
#endif
}

void AudioClip::Take(int channels, int sampleRate, int frames) {
    Audio::ReleaseBuffer(*this);
    channels_ = channels;
    sampleRate_ = sampleRate;
    frames_ = frames;
}

void AudioClip::Settle() const {
    // A file still on its way (a page fetches some after the start) is read once it is there.
    if (unread_.empty() || !Files::Exists(unread_)) return;
#if defined(__EMSCRIPTEN__)
    StopWaiting(this);
#endif
    // Clips are assets, never const objects: reading the noted file completes this one.
    auto& self = const_cast<AudioClip&>(*this);
    self.Read(std::exchange(self.unread_, {}));
}

float AudioClip::length() const {
    Settle();
    return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f;
}

void AudioClip::Wait() const {
    if (!decoding_.valid()) return;
#if defined(__EMSCRIPTEN__)
    StopWaiting(this);
#endif
    Decoded decoded = decoding_.get();
    pcm_ = std::move(decoded.pcm);
    samplePeak_ = decoded.peak;
}

const Pcm& AudioClip::pcm() const {
    Settle();
    Wait();
    return pcm_;
}

float AudioClip::peak() const {
    Settle();
    Wait();
    return samplePeak_;
}

std::unique_ptr<VorbisStream> AudioClip::OpenStream() const {
    Settle();
    return streamed_ ? VorbisStream::Open(*vorbis_) : nullptr;
}

bool AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        std::optional<VorbisInfo> info = ReadVorbisInfo(bytes, error);
        if (!info) return false;
        Wait();  // a decoding still going belongs to the samples being replaced
        auto data = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        Take(info->channels, info->sampleRate, info->frames);
        pcm_ = {};
        streamed_ = info->sampleRate > 0 && info->frames >= kStreamSeconds * info->sampleRate;
        vorbis_ = streamed_ ? data : nullptr;
#if defined(__EMSCRIPTEN__)
        if (streamed_) {
            samplePeak_ = 1;
            return true;
        }
#endif
        decoding_ = OffThread([data, streamed = streamed_] {
            if (streamed) return Decoded{{}, StreamPeak(*data)};
            // The headers were read, so a fault now is a damaged stream: it plays silence.
            std::string ignored;
            Pcm pcm = DecodeVorbis(*data, ignored).value_or(Pcm{});
            const float peak = PeakOf(pcm.samples);
            return Decoded{std::move(pcm), peak};
        });
#if defined(__EMSCRIPTEN__)
        Waiting().push_back(this);
#endif
        return true;
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        std::optional<Pcm> wav = ParseWav(bytes, error);
        if (!wav) return false;
        Wait();
        Take(wav->channels, wav->sampleRate, wav->frames());
        pcm_ = std::move(*wav);
        samplePeak_ = PeakOf(pcm_.samples);
        streamed_ = false;
        vorbis_ = nullptr;
        return true;
    }
    error = "neither Ogg Vorbis nor WAV";
    return false;
}

bool AudioClip::LoadFile(const std::string& path) {
#if defined(__EMSCRIPTEN__)
    if (unread_.empty()) Waiting().push_back(this);
    unread_ = path;
    return true;
#else
    return Read(path);
#endif
}

bool AudioClip::Read(const std::string& path) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(path, &error);
    if (bytes && Decode(*bytes, error)) return true;
    Log::Error("Audio: cannot read the clip " + path + ": " + error);
    return false;
}

}  // namespace engine
