#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.hpp"

namespace engine {

// The rate the in-memory mix is rendered at.
inline constexpr int kMixRate = 48000;

// The system's default sound output; nothing, with the reason in `error`, when there is none.
std::unique_ptr<AudioDevice> OpenSpeakerDevice(std::string& error);

// Renders the mix into memory, 16-bit stereo at `sampleRate`, as much as each Advance says,
// handing every block to `sink` (none: rendered and dropped). Not in browser builds, whose
// OpenAL has no loopback rendering.
std::unique_ptr<AudioDevice> OpenLoopbackDevice(int sampleRate, AudioSink* sink,
                                                std::string& error);

}  // namespace engine
