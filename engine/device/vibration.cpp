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

PulseCount Vibration::count(PulseKind kind) {
    return kind == PulseKind::Success ? success_ : failure_;
}

void Vibration::Pulse(PulseKind kind) {
    PulseCount& counts = kind == PulseKind::Success ? success_ : failure_;
    ++counts.requested;
    if (!phone_ || muted()) return;
    if (motor_) motor_(kPulseMilliseconds);
    ++counts.given;
}

void Vibration::SetMotor(std::function<void(int milliseconds)> motor) {
    motor_ = std::move(motor);
    phone_ = motor_ != nullptr;
}

void Vibration::Reset() {
    motor_ = nullptr;
    initialised_ = false;
    phone_ = kBuiltForPhone;
    success_ = {};
    failure_ = {};
}

}  // namespace engine
