/*
 * Returns the engine to its starting state by calling the modules' own Reset functions one after
 * another.
 */
#include "engine/loop/engine_reset.hpp"

#include "engine/audio/audio.hpp"
#include "engine/device/folder_viewer.hpp"
#include "engine/device/screen.hpp"
#include "engine/device/vibration.hpp"
#include "engine/input/input.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/guides.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/scene/destroy_queue.hpp"
#include "engine/scene/routine_scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/calendar.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

void ResetEngine() {
    SceneManager::Reset();
    Audio::Reset();
    DestroyQueue::Reset();
    RoutineScheduler::Reset();
    Tweens::Reset();
    Assets::Reset();
    // Drops the renderer and the input stage, so whoever set them must set them again before
    // frames draw or route input.
    FrameLoop::Reset();
    Input::Reset();
    Time::Reset();
    Calendar::Reset();
    // Only clears memory and marks the values unread: nothing is written, and the next access
    // reads from whatever data folder is current then.
    Preferences::Reset();
    FileWriter::Reset();
    DataFolder::Reset();
    Vibration::Reset();
    RenderSettings::Reset();
    Screen::Reset();
    Graphics::Reset();
    Guides::Reset();
    FolderViewer::Reset();
    UiSystem::Reset();
}

}  // namespace engine
