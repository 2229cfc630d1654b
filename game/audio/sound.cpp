/*
 * Clamps on setting: volume 1.5 is kept as 1, pitch 0 as 0.1.
 */
#include "game/audio/sound.hpp"

#include <algorithm>

void Sound::SetVolume(float value) {
    m_volume = std::clamp(value, 0.0f, 1.0f);
}

void Sound::SetPitch(float value) {
    m_pitch = std::clamp(value, 0.1f, 3.0f);
}
