#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm.hpp"
#include "engine/audio/vorbis.hpp"
#include "engine/scene/shared_asset.hpp"

namespace engine {

// A sound asset: its samples and their length. A clip that could not be read is empty: it has
// no length and plays silence. An Ogg Vorbis clip is told by its headers and decoded off the
// caller's thread (where there are no threads, later: see LoadFile); a long one (the music) is
// never decoded whole but streamed from its compressed data as it plays.
class AudioClip : public SharedAsset {
public:
    // Clips at least this long are streamed.
    static constexpr float kStreamSeconds = 4;

    AudioClip() = default;
    explicit AudioClip(Pcm pcm);
    ~AudioClip() override;

    int channels() const {
        Settle();
        return channels_;
    }
    int frequency() const {
        Settle();
        return sampleRate_;
    }
    int samples() const {
        Settle();
        return frames_;
    }
    // In seconds, at a pitch of 1.
    float length() const;
    // The decoded samples; waits for the decoding if it is still going. Empty for a streamed clip.
    const Pcm& pcm() const;
    // The largest sample, 0..1; waits as `pcm` does. A streamed clip's is found by a decoding
    // that keeps nothing else (a browser, with no threads to spare for it, takes full scale).
    float peak() const;
    bool streamed() const {
        Settle();
        return streamed_;
    }
    // Whether LoadFile noted a file that nothing has read yet, perhaps as it is not there yet
    // (only where there are no threads).
    bool unread() const { return !unread_.empty(); }
    // A decoder over a streamed clip from its beginning; null for any other clip.
    std::unique_ptr<VorbisStream> OpenStream() const;

    // Reads an Ogg Vorbis or WAV file (told apart by its first bytes). On failure logs one line
    // naming the file and leaves the clip as it was (a new clip stays empty). Where there are no
    // threads the file is only noted, and read at the clip's first use or by DecodeWaiting.
    bool LoadFile(const std::string& path);
    // Takes Ogg Vorbis or WAV bytes; on failure leaves the clip as it was.
    bool Decode(std::span<const std::uint8_t> bytes, std::string& error);
    // Where there are no threads, reads or decodes the clip that has waited longest for it (of
    // those whose file is there); false when none can be (always, where clips decode on threads
    // of their own).
    static bool DecodeWaiting();

private:
    friend class Audio;
    void Take(int channels, int sampleRate, int frames);
    bool Read(const std::string& path);
    // Reads the file a LoadFile noted, if there is one.
    void Settle() const;

    int channels_ = 0;
    int sampleRate_ = 0;
    int frames_ = 0;
    bool streamed_ = false;
    struct Decoded {
        Pcm pcm;
        float peak = 0;
    };
    void Wait() const;

    mutable Pcm pcm_;
    mutable float samplePeak_ = 0;
    mutable std::future<Decoded> decoding_;
    std::string unread_;  // the file LoadFile noted and nothing has read yet
    std::shared_ptr<const std::vector<std::uint8_t>> vorbis_;  // the compressed data of a stream
    // The device buffer holding the samples, made on first play (see Audio).
    unsigned buffer_ = 0;
    std::uint64_t bufferDevice_ = 0;
    float peak_ = 1;  // the largest sample, 0..1, found when the buffer is made
};

}  // namespace engine
