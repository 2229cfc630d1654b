#include "tests/support/process_state.hpp"

#include "engine/device/screen.hpp"
#include "engine/device/vibration.hpp"
#include "engine/io/preferences.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/core_statics.hpp"
#include "game/gameplay/gameplay_statics.hpp"
#include "game/save/save_load.hpp"
#include "game/settings/game_setting.hpp"

namespace testing_support {

void ResetProcessState() {
    engine::FrameLoop::ResetAll();
    ResetCoreStatics();
    engine::Preferences::Reset();
    engine::Vibration::Reset();
    engine::RenderSettings::Reset();
    engine::Screen::Reset();
    engine::Graphics::Reset();
    engine::UiSystem::Reset();
    SaveLoad::Reset();
    ResetGameplayStatics();
    GameSetting::Reset();
}

}  // namespace testing_support
