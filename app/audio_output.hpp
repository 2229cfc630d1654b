#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/wav.hpp"

// Where a run's sound goes: the speakers in a window; with --headless and a WAV file the mix is
// rendered into it in step with the frames, and without a file not at all (sources keep their
// time, as on a machine without sound).
class AudioOutput {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    // Before the run: makes the WAV file, so a path that cannot be written stops the run first.
    bool CreateFile(const std::string& path, std::string& error);
    // Opens the device and makes it the engine's. A machine without sound is told in one log
    // line and plays on silently; only a requested WAV file that cannot be fed fails the run.
    bool Open(bool headless, std::string& error);
    // After the scene is gone: lets go of the device and completes the WAV file.
    bool Finish(std::string& error);
    // For a run that never started: the WAV file is not made.
    void Discard() { file_.reset(); }

private:
    std::unique_ptr<engine::WavFileSink> file_;
    std::unique_ptr<engine::AudioDevice> device_;
};
