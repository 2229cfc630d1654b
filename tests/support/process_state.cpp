#include "tests/support/process_state.hpp"

#include "engine/io/preferences.hpp"
#include "engine/scene/frame_loop.hpp"
#include "game/core/core_statics.hpp"
#include "game/gameplay/gameplay_statics.hpp"

namespace testing_support {

void ResetProcessState() {
    engine::FrameLoop::ResetAll();
    ResetCoreStatics();
    engine::Preferences::Reset();
    ResetGameplayStatics();
}

}  // namespace testing_support
