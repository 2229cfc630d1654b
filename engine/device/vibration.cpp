/*
 * Counts the pulses asked for and given per kind, and runs the installed motor for a time set by
 * the kind. A request goes through Pulse, which updates the counter that Counts picks and stops
 * early when the device is no phone or is muted.
 */
#include "engine/device/vibration.hpp"

#include <string>
#include <utility>

#include "engine/io/preferences.hpp"

namespace engine {

void Vibration::Init() {
    initialised_ = true;
}

bool Vibration::muted() {
    return Preferences::GetInt(std::string(kMuteKey), 0) == 1;
}

void Vibration::SetMuted(bool mute) {
    Preferences::SetInt(std::string(kMuteKey), mute ? 1 : 0);
}

PulseCount& Vibration::Counts(PulseKind kind) {
    switch (kind) {
        case PulseKind::Success:
            return success_;
        case PulseKind::Failure:
            return failure_;
        case PulseKind::Tick:
            break;
    }
    return tick_;
}

PulseCount Vibration::count(PulseKind kind) {
    return Counts(kind);
}

int Vibration::Milliseconds(PulseKind kind) {
    switch (kind) {
        case PulseKind::Success:
            return kPulseMilliseconds;
        case PulseKind::Failure:
            return kFailureMilliseconds;
        case PulseKind::Tick:
            break;
    }
    return kTickMilliseconds;
}

void Vibration::Pulse(PulseKind kind) {
    PulseCount& counts = Counts(kind);
    ++counts.requested;
    // The mute flag is read again for each pulse on a phone, so SetMuted takes effect from the
    // next one.
    if (!phone_ || muted()) return;
    // SetPhone can declare a phone with no motor, and calling an empty std::function throws.
    if (motor_) motor_(Milliseconds(kind));
    ++counts.given;
}

void Vibration::SetMotor(std::function<void(int milliseconds)> motor) {
    motor_ = std::move(motor);
    phone_ = motor_ != nullptr;
}

void Vibration::Reset() {
    motor_ = nullptr;
    initialised_ = false;
    phone_ = false;
    success_ = {};
    failure_ = {};
    tick_ = {};
}

}  // namespace engine
