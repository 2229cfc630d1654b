#pragma once

#include <cstdint>

// The mixer group a sound is routed to.
enum class SoundType : std::int32_t { SFX = 0, UI = 1, Music = 2 };
