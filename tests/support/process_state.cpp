#include "tests/support/process_state.hpp"

#include "engine/io/preferences.hpp"
#include "engine/scene/frame_loop.hpp"

namespace testing_support {

void ResetProcessState() {
    engine::FrameLoop::ResetAll();
    engine::Preferences::Reset();
}

}  // namespace testing_support
