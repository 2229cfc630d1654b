// The input-script parser. Oracle: an accepted script has finite times, points and durations in
// time order, and its replay ends by its end time; a refused one says which line in printable
// text only.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

constexpr float kFrame = 1.0f / 60.0f;

bool Finite(engine::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::InputScript> script = engine::ParseInputScript(text, error);
    if (!script) {
        Check(error.starts_with("line "));
        for (char c : error)
            Check(c >= 0x20 && c < 0x7f);
        return 0;
    }
    float previous = 0;
    for (const engine::ScriptCommand& c : script->commands) {
        Check(std::isfinite(c.time) && c.time >= previous);
        Check(std::isfinite(c.duration) && c.duration >= 0 && Finite(c.from) && Finite(c.to));
        previous = c.time;
    }
    const float end = script->endTime();
    Check(std::isfinite(end));

    // Replayed at each command's time, then frame by frame from its end: each frame past the
    // end finishes at least the stroke in progress, so the replay ends within as many frames.
    engine::InputScriptPlayer player(*script);
    auto frame = [&](float t) {
        engine::Input::EndFrame();
        player.Apply(t, 1280, [](const std::string&) {});
    };
    for (const engine::ScriptCommand& c : script->commands)
        frame(c.time);
    float t = end;
    for (std::size_t i = 0; i <= script->commands.size() + 1 && !player.finished(t); ++i)
        frame(t += kFrame);
    Check(player.finished(t));
    return 0;
}
