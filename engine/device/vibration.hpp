#pragma once

#include <functional>
#include <string_view>

namespace engine {

// A tick is the light touch of a move taken; a failure the strong jolt of a fall.
enum class PulseKind { Success, Failure, Tick };

// What the service did with the pulses asked of one kind since the process started.
struct PulseCount {
    int requested = 0;
    int given = 0;  // requests that reached a motor: on a phone, while not muted
};

// The device's vibration motor. Only a phone has one, and the platform's backend says whether it
// reaches one (`Backend::hasVibrationMotor`); elsewhere a pulse is counted and does nothing else.
// The mute flag lives in the preference store and survives restarts.
class Vibration {
public:
    static constexpr int kPulseMilliseconds = 80;
    static constexpr int kTickMilliseconds = 12;
    static constexpr int kFailureMilliseconds = 220;
    // How long the motor runs for a pulse of `kind`.
    static int Milliseconds(PulseKind kind);
    static constexpr std::string_view kMuteKey = "mute_vibration";

    static void Init();
    static bool initialised() { return initialised_; }

    static void Success() { Pulse(PulseKind::Success); }
    static void Failure() { Pulse(PulseKind::Failure); }
    static void Tick() { Pulse(PulseKind::Tick); }

    // Muted only when the stored flag is exactly 1; an absent flag is not muted.
    static bool muted();
    static void SetMuted(bool mute);

    static bool isPhone() { return phone_; }
    // Declares the device a phone or not; tests use it to see pulses reach the motor.
    static void SetPhone(bool phone) { phone_ = phone; }
    // Connects the platform's motor, run for the milliseconds of each given pulse; a device
    // with one is a phone. An empty motor disconnects it.
    static void SetMotor(std::function<void(int milliseconds)> motor);

    static PulseCount count(PulseKind kind);
    // Back to how a new process finds the service.
    static void Reset();

private:
    static void Pulse(PulseKind kind);
    static PulseCount& Counts(PulseKind kind);

    static inline bool initialised_ = false;
    static inline bool phone_ = false;
    static inline PulseCount success_;
    static inline PulseCount failure_;
    static inline PulseCount tick_;
    static inline std::function<void(int)> motor_;
};

}  // namespace engine
