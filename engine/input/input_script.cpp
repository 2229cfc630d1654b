/*
 * Turns script text into a time-ordered list of commands and plays that list into Input.
 * ParseInputScript hands each line that is not blank or a comment to ParseLine, which draws words
 * one at a time and throws a LineFault at the first fault; the catch there turns it into the error
 * text with its line number. In play, each Apply call lets go of the last call's presses, moves
 * the stroke in progress, then starts the commands that are due.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <cmath>

#include "engine/io/float_chars.hpp"

namespace engine {

namespace {

struct LineFault {
    std::string text;
};

// The most of a word an error message shows.
constexpr std::size_t kShownWordLength = 40;

// A run's clock, a float summing frame times, still moves in steps of a frame up to here;
// far beyond, commands would never come due and the run would never end.
constexpr float kLongestScript = 86400;
const std::string kLongestText = "86400 seconds";

// A word of the script as an error message shows it: printable characters only, each other
// byte as \xNN, and a long word cut short.
std::string Shown(std::string_view word) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown = "'";
    for (std::size_t i = 0; i < word.size() && i < kShownWordLength; ++i) {
        auto byte = static_cast<unsigned char>(word[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += static_cast<char>(byte);
        } else {
            shown += "\\x";
            // Byte 0x1b is shown as \x1b: the shift picks '1' and the mask picks 'b'.
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
    }
    if (word.size() > kShownWordLength) shown += "...";
    return shown + "'";
}

// The bytes the "C" locale counts as space, so the player's locale cannot change how a script
// reads.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A line's words, split at runs of space.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    std::optional<std::string_view> Next() {
        std::size_t start = 0;
        while (start < rest_.size() && IsSpace(rest_[start]))
            ++start;
        if (start == rest_.size()) return std::nullopt;
        std::size_t end = start;
        while (end < rest_.size() && !IsSpace(rest_[end]))
            ++end;
        std::string_view word = rest_.substr(start, end - start);
        // The space after the word stays for the next call to skip. The returned word is a view
        // into the script text, not a copy.
        rest_.remove_prefix(end);
        return word;
    }

private:
    std::string_view rest_;
};

float Number(Words& in, const char* what) {
    std::optional<std::string_view> next = in.Next();
    if (!next) throw LineFault{std::string("missing ") + what};
    std::string_view word = *next;
    float value = 0;
    auto [end, ec] = FloatFromChars(word.data(), word.data() + word.size(), value);
    // The number must fill the whole word: "1.5s" stops at the 's' and is refused.
    if (ec != std::errc() || end != word.data() + word.size())
        throw LineFault{std::string("expected a number for ") + what + ", got " + Shown(word)};
    // A run waiting for an infinite or undefined time would never end.
    if (!std::isfinite(value))
        throw LineFault{std::string("expected a finite number for ") + what + ", got " +
                        Shown(word)};
    return value;
}

Vec2 Point(Words& in, const char* what) {
    float x = Number(in, what);
    float y = Number(in, what);
    if (x < 0 || y < 0) throw LineFault{std::string(what) + " must not be negative"};
    return {x, y};
}

void ParseKey(std::string_view word, ScriptCommand& c) {
    if (word == "escape")
        c.key = Key::Escape;
    else if (word == "space")
        c.key = Key::Space;
    else if (word == "return")
        c.key = Key::Return;
    else if (word.size() == 1) {
        c.key = Key::Char;
        // The case is kept here: Input folds it for held keys, but the typed text gets 'A' as
        // written.
        c.character = word[0];
    } else {
        throw LineFault{"unknown key " + Shown(word)};
    }
}

ScriptCommand ParseLine(std::string_view line) {
    Words in(line);
    ScriptCommand c;
    c.time = Number(in, "the time");
    if (c.time < 0) throw LineFault{"the time must not be negative"};
    if (c.time > kLongestScript) throw LineFault{"the time must be at most " + kLongestText};
    std::optional<std::string_view> verb = in.Next();
    if (!verb) throw LineFault{"missing command"};
    if (*verb == "tap") {
        c.kind = ScriptCommand::Kind::Tap;
        c.from = c.to = Point(in, "the point");
    } else if (*verb == "stroke") {
        c.kind = ScriptCommand::Kind::Stroke;
        c.from = Point(in, "the start point");
        c.to = Point(in, "the end point");
        c.duration = Number(in, "the duration");
        // Apply divides by the duration, so a zero has to be refused here.
        if (c.duration <= 0) throw LineFault{"the duration must be above 0"};
        // A stroke at 86399 lasting 2 would end at 86401 and is refused, though each number alone
        // is within the limit.
        if (c.time + c.duration > kLongestScript)
            throw LineFault{"the stroke must end by " + kLongestText};
    } else if (*verb == "key") {
        c.kind = ScriptCommand::Kind::Key;
        std::optional<std::string_view> word = in.Next();
        if (!word) throw LineFault{"missing key"};
        ParseKey(*word, c);
    } else if (*verb == "screenshot") {
        c.kind = ScriptCommand::Kind::Screenshot;
        std::optional<std::string_view> file = in.Next();
        if (!file) throw LineFault{"missing file"};
        // A file name is one word, so a path with a space in it fails the check for extra words
        // below.
        c.file = *file;
    } else if (*verb == "end") {
        c.kind = ScriptCommand::Kind::End;
    } else {
        throw LineFault{"unknown command " + Shown(*verb)};
    }
    if (std::optional<std::string_view> extra = in.Next())
        throw LineFault{"unexpected " + Shown(*extra)};
    return c;
}

}  // namespace

// The last command need not end last: a stroke at 2.0 lasting 3.0 ends at 5.0, after a key at 4.0.
// An empty script ends at 0.
float InputScript::endTime() const {
    float end = 0;
    for (const ScriptCommand& c : commands)
        end = std::max(end, c.time + c.duration);
    return end;
}

std::optional<InputScript> ParseInputScript(std::string_view text, std::string& error) {
    InputScript script;
    int number = 0;
    // Lines end at '\n'; a last line without one still counts.
    for (std::size_t start = 0; start < text.size();) {
        // With no '\n' left, find gives npos and min cuts it to the text's size; `start` then
        // lands one past the end and the loop stops.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        try {
            ScriptCommand c = ParseLine(line);
            // Equal times pass and play in file order. Apply looks only at the next command, so an
            // earlier time further down would be held back.
            if (!script.commands.empty() && c.time < script.commands.back().time)
                throw LineFault{"commands must come in time order"};
            script.commands.push_back(std::move(c));
        } catch (const LineFault& fault) {
            error = "line " + std::to_string(number) + ": " + fault.text;
            return std::nullopt;
        }
    }
    return script;
}

void InputScriptPlayer::Apply(float time, int windowHeight,
                              const std::function<void(const std::string&)>& screenshot) {
    // Flips y: in a window 1280 high, a script y of 1180 becomes 100.
    auto toEngine = [&](Vec2 p) { return Vec2{p.x, static_cast<float>(windowHeight) - p.y}; };
    // Releases first, so a tap spans exactly one frame of being held.
    for (const Release& r : releases_) {
        if (r.pointer)
            Input::ReleasePointer(0);
        else
            Input::ReleaseKey(r.key, r.character);
    }
    releases_.clear();
    if (stroke_) {
        const ScriptCommand& s = script_.commands[*stroke_];
        // The share of the stroke done by now. From x 100 to 620, starting at 2.0 and lasting
        // 0.25, time 2.1 gives 0.4 and x 308. The clamp makes a late frame land on the end point,
        // not beyond it.
        float t = std::clamp((time - s.time) / s.duration, 0.0f, 1.0f);
        Input::SetPointer(toEngine(s.from + (s.to - s.from) * t));
        if (t >= 1) {
            Input::ReleasePointer(0);
            stroke_.reset();
        }
    }
    // A stroke holds back the commands after it, even those already due, so they cannot move or
    // release its pointer. They start in the call that ends the stroke, or later if not yet due.
    while (next_ < script_.commands.size() && script_.commands[next_].time <= time && !stroke_) {
        std::size_t index = next_++;
        const ScriptCommand& c = script_.commands[index];
        switch (c.kind) {
            case ScriptCommand::Kind::Tap:
                Input::SetPointer(toEngine(c.from));
                Input::PressPointer(0);
                releases_.push_back({true, Key::None, 0});
                break;
            case ScriptCommand::Kind::Stroke:
                Input::SetPointer(toEngine(c.from));
                Input::PressPointer(0);
                // Kept as an index because Append may move the commands in memory.
                stroke_ = index;
                break;
            case ScriptCommand::Kind::Key:
                Input::PressKey(c.key, c.character);
                // A character key types its character, as a keyboard does into a text field.
                if (c.character != 0) Input::TypeText(std::string(1, c.character));
                releases_.push_back({false, c.key, c.character});
                break;
            case ScriptCommand::Kind::Screenshot:
                if (screenshot) screenshot(c.file);
                break;
            case ScriptCommand::Kind::End:
                ended_ = true;
                break;
        }
    }
}

// An end command finishes the run at once, whatever is still held. Otherwise a script whose last
// command is a tap needs one more Apply, since idle() waits for the release.
bool InputScriptPlayer::finished(float time) const {
    return ended_ || (idle() && time >= script_.endTime());
}

}  // namespace engine
