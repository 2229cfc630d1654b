#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/math/vec.hpp"

namespace engine {

// A small text format of timed input, one command a line, times in seconds from the start of
// the run and points in window pixels with the origin at the top-left:
//
//   # a comment; blank lines are ignored
//   0.5 tap 360 1180                      press and release at a point
//   2.0 stroke 100 640 620 640 0.25       press, move in a straight line for 0.25 s, release
//   4.0 key escape                        press and release a key (escape, space, return, or a
//                                         single character)
//   4.5 screenshot shots/fail.png         write the next rendered frame as a PNG
//   6.0 end                               quit (the run also ends after the last command)
//
// Commands must come in time order, and every command ends within a day (86400 s).
struct ScriptCommand {
    enum class Kind { Tap, Stroke, Key, Screenshot, End };
    Kind kind;
    float time = 0;
    Vec2 from, to;
    float duration = 0;
    Key key = Key::None;
    char character = 0;
    std::string file;
};

struct InputScript {
    std::vector<ScriptCommand> commands;
    float endTime() const;
};

// Parses a script; on a bad line returns nothing and sets `error` to "LINE: reason".
std::optional<InputScript> ParseInputScript(std::string_view text, std::string& error);

// Feeds a script into engine::Input frame by frame.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Applies every input due by `time` (seconds since the run began). `windowHeight` turns the
    // script's top-left points into the engine's bottom-left ones. `screenshot` is called with
    // the file of each screenshot command that came due.
    void Apply(float time, int windowHeight,
               const std::function<void(const std::string&)>& screenshot);
    bool finished(float time) const;
    // Adds a command after the others (for a player that decides as it goes).
    void Append(ScriptCommand command) { script_.commands.push_back(std::move(command)); }
    // Every command applied and nothing held any more.
    bool idle() const { return next_ >= script_.commands.size() && !stroke_ && releases_.empty(); }

private:
    InputScript script_;
    std::size_t next_ = 0;
    std::optional<std::size_t> stroke_;  // the stroke in progress
    struct Release {
        bool pointer;
        Key key;
        char character;
    };
    std::vector<Release> releases_;  // presses to let go of in the next frame
    bool ended_ = false;
};

}  // namespace engine
