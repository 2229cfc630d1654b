/*
 * Converts WAV bytes to 16-bit samples and, the other way, writes 16-bit stereo sound to a WAV
 * file. ParseWav walks the chunks, remembers the format and hands the first data chunk to Samples,
 * which checks the format and converts. WavFileSink starts with a header for zero frames, gathers
 * samples into pieces as they arrive, and on Close rewrites the header with the real length before
 * committing. Multi-byte fields are read and written a byte at a time, lowest first, so the host's
 * byte order does not matter.
 */
#include "engine/audio/wav.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/io/files.hpp"

namespace engine {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr std::size_t kHeaderBytes = 44;
// Samples are written to the file in pieces of this size.
constexpr std::size_t kPendingBytes = 64 * 1024;

std::uint32_t Read32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, as shifting an int by 24 could run into its sign
    // bit. Bytes 44 AC 00 00 (hex) give 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
    int code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Lets a caller set the reason and return nothing in one statement.
std::optional<Pcm> Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return std::nullopt;
}

std::optional<Pcm> Samples(const Format& f, std::span<const std::uint8_t> data,
                           std::string& error) {
    const bool pcm16 = f.code == kFormatPcm && f.bits == 16;
    const bool float32 = f.code == kFormatFloat && f.bits == 32;
    if (!pcm16 && !float32)
        return Fail(error, "only 16-bit integer and 32-bit float samples are read, not format " +
                               std::to_string(f.code) + " with " + std::to_string(f.bits) +
                               " bits");
    if (f.channels < 1 || f.channels > 2)
        return Fail(error, std::to_string(f.channels) + " channels; mono or stereo is read");
    if (f.sampleRate <= 0) return Fail(error, "a sample rate of " + std::to_string(f.sampleRate));
    Pcm out{f.channels, f.sampleRate, {}};
    const std::size_t width = static_cast<std::size_t>(f.bits / 8);
    // The divisions round down to whole frames, so a cut-off tail is dropped: 11 bytes of 16-bit
    // stereo are 5 samples, 2 frames, and 4 samples are kept.
    const std::size_t count = data.size() / width / static_cast<std::size_t>(f.channels) *
                              static_cast<std::size_t>(f.channels);
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data.data() + i * width;
        if (pcm16) {
            // The same 16 bits read as signed: 0xFFFF becomes -1.
            out.samples[i] = static_cast<std::int16_t>(Read16(p));
        } else {
            std::uint32_t bits = Read32(p);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            // NaN would pass through the clamp and has no meaningful rounding. Infinities become
            // silence too, not full scale.
            if (!std::isfinite(v)) v = 0;
            // Scaling by 32767 keeps +1.0 within 16 bits, where 32768 would not fit. 0.5 becomes
            // 16384, and anything beyond ±1 is clipped.
            out.samples[i] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        }
    }
    return out;
}

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

std::array<std::uint8_t, kHeaderBytes> Header(int sampleRate, std::uint64_t frames) {
    constexpr int kChannels = 2, kBytesPerFrame = 4;
    // The header's sizes are 32-bit. The cap leaves room for the header bytes added below, so a
    // very long recording states the largest size instead of wrapping round.
    const auto dataBytes = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(frames * kBytesPerFrame, 0xFFFFFFFFu - kHeaderBytes));
    std::array<std::uint8_t, kHeaderBytes> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own tag and size field: 36 for an empty file, 192036 for 48000
    // frames.
    Put32(h.data() + 4, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    Put16(h.data() + 20, kFormatPcm);
    Put16(h.data() + 22, kChannels);
    Put32(h.data() + 24, static_cast<std::uint32_t>(sampleRate));
    Put32(h.data() + 28, static_cast<std::uint32_t>(sampleRate * kBytesPerFrame));
    Put16(h.data() + 32, kBytesPerFrame);
    Put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    Put32(h.data() + 40, dataBytes);
    return h;
}

}  // namespace

std::optional<Pcm> ParseWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    // Stays empty until a format chunk is met, which lets the failures below tell a missing format
    // from missing samples.
    std::optional<Format> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = Read32(chunk + 4);
        const std::size_t body = at + 8;
        // A chunk may claim more than the file holds. With 600 bytes left of a claimed 1000, the
        // 600 are used.
        const std::size_t available = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) return Fail(error, "the format chunk is cut short");
            const std::uint8_t* f = bytes.data() + body;
            // The byte rate and block size at offsets 8 to 13 are passed over. A rate too large
            // for an int turns negative here and is refused by Samples.
            format =
                Format{Read16(f), Read16(f + 2), static_cast<int>(Read32(f + 4)), Read16(f + 14)};
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return Fail(error, "the sample data comes before the format chunk");
            // The first data chunk ends the walk; whatever follows it is not looked at.
            return Samples(*format, bytes.subspan(body, available), error);
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    return Fail(error, format ? "no sample data" : "no format chunk");
}

std::unique_ptr<WavFileSink> WavFileSink::Open(const std::string& path, int sampleRate,
                                               std::string& error) {
    auto header = Header(sampleRate, 0);
    // Written to the path itself before staging begins, so a path that cannot be written fails
    // here, with a reason, and not after the sound has been rendered.
    if (!Files::WriteBytes(path, {header.begin(), header.end()}, &error)) return nullptr;
    std::optional<StagedFile> file = StagedFile::Begin(path, &error);
    if (!file || !file->Append(header.data(), header.size())) return nullptr;
    std::unique_ptr<WavFileSink> sink(new WavFileSink(std::move(*file), sampleRate));
    // Flush clears the buffer but keeps its capacity, so this one allocation serves the whole
    // recording.
    sink->pending_.reserve(kPendingBytes);
    return sink;
}

// `samples` holds two values per frame; a negative count writes nothing. Each value adds two
// bytes, so the buffer reaches 65536 exactly and is flushed every 16384 frames, even in the middle
// of a call.
void WavFileSink::Write(const std::int16_t* samples, int frames) {
    const std::size_t count = static_cast<std::size_t>(std::max(frames, 0)) * 2;
    for (std::size_t i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint16_t>(samples[i]);
        pending_.push_back(static_cast<std::uint8_t>(v));
        pending_.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pending_.size() >= kPendingBytes) Flush();
    }
    // The running total is what Close puts in the header.
    frames_ += count / 2;
}

void WavFileSink::Flush() {
    file_.Append(pending_.data(), pending_.size());
    pending_.clear();
}

bool WavFileSink::Close(std::string& error) {
    // The last piece is usually below the flush size and would be left out without this. The
    // header then replaces the zero-frame one at offset 0, which has the same length, and both
    // steps have to come before the commit.
    Flush();
    auto header = Header(sampleRate_, frames_);
    file_.WriteAt(0, header.data(), header.size());
    return file_.Commit(&error);
}

}  // namespace engine
