/*
 * Joins an optional WAV file and a sound device into the engine's one output. CreateFile has to
 * come before Open, because Open judges by the file whether a headless run needs a device and
 * whether a missing device is an error.
 */
#include "app/audio_output.hpp"

#include "engine/audio/audio.hpp"
#include "engine/io/log.hpp"
#include "engine/platform/openal_device.hpp"

AudioOutput::~AudioOutput() {
    if (engine::Audio::device() == device_.get()) engine::Audio::SetDevice(nullptr);
}

bool AudioOutput::CreateFile(const std::string& path, std::string& error) {
    file_ = engine::WavFileSink::Open(path, engine::kMixRate, error);
    return file_ != nullptr;
}

bool AudioOutput::Open(bool headless, std::string& error) {
    // Off screen nobody hears the mix: it is rendered only for a file that keeps it.
    if (headless && !file_) return true;
    std::string reason;
    device_ = headless ? engine::OpenLoopbackDevice(engine::kMixRate, file_.get(), reason)
                       : engine::OpenSpeakerDevice(reason);
    if (!device_ && file_) {
        error = "cannot record the sound: " + reason;
        return false;
    }
    if (!device_) engine::Log::Warning("Audio: " + reason + "; playing on without sound");
    engine::Audio::SetDevice(device_.get());
    return true;
}

bool AudioOutput::Finish(std::string& error) {
    // The engine lets go of the device before it is destroyed, and the device goes before the file
    // is closed, since a loopback device was opened with a raw pointer to that file.
    if (engine::Audio::device() == device_.get()) engine::Audio::SetDevice(nullptr);
    device_.reset();
    return !file_ || file_->Close(error);
}
