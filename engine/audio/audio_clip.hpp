#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/pcm.hpp"
#include "engine/scene/shared_asset.hpp"

namespace engine {

// A sound asset: decoded samples and their length. A clip that could not be read is empty:
// it has no length and plays silence.
class AudioClip : public SharedAsset {
public:
    AudioClip() = default;
    explicit AudioClip(Pcm pcm) : pcm_(std::move(pcm)) {}
    ~AudioClip() override;

    int channels() const { return pcm_.channels; }
    int frequency() const { return pcm_.sampleRate; }
    int samples() const { return pcm_.frames(); }
    // In seconds, at a pitch of 1.
    float length() const;
    const Pcm& pcm() const { return pcm_; }

    // Reads an Ogg Vorbis or WAV file (told apart by its first bytes). On failure logs one line
    // naming the file and leaves the clip as it was (a new clip stays empty).
    bool LoadFile(const std::string& path);
    // Decodes Ogg Vorbis or WAV bytes; on failure leaves the clip as it was.
    bool Decode(std::span<const std::uint8_t> bytes, std::string& error);

private:
    friend class Audio;
    Pcm pcm_;
    // The device buffer holding the samples, made on first play (see Audio).
    unsigned buffer_ = 0;
    std::uint64_t bufferDevice_ = 0;
    float peak_ = 1;  // the largest sample, 0..1, found when the buffer is made
};

}  // namespace engine
