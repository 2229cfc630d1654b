/*
 * Turns the program's arguments into LaunchOptions, with kFlags as the one table that both the
 * parser and the help text read. ParseLaunchOptions finds the row for an argument, fetches its
 * value and hands it to the row's apply function. Once all arguments are read, it checks the flags
 * that need or exclude each other. The first fault ends the parsing.
 */
#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line of castle-climb. Each flag is one row of kFlags: its name, the name of its
// value (empty for a switch), its help line and how it is stored.
struct LaunchOptions {
    bool headless = false;
    std::optional<int> frames;
    std::string dataDir;
    std::string screenshot;
    bool autoplay = false;
    // Left unset rather than 1, so that the parser can tell a given --levels from the default and
    // refuse it without --autoplay.
    std::optional<int> levels;  // with --autoplay: how many levels to play
    std::string screenshotDir;  // with --autoplay
    bool daily = false;         // with --autoplay: the daily tower first
    std::string inputScript;
    std::string levelsFile;          // empty: the shipped levels
    std::string audioOut;            // with --headless: the WAV file the sound is written to
    std::optional<int> renderEvery;  // with --headless: rasterise every Nth frame
    int width = 720;                 // the window's size in pixels (shrunk to fit a display)
    int height = 1280;
    bool dev = false;     // development mode: the developer aids are on
    bool guides = false;  // with --dev: development guides drawn as lines
    // Only recorded here: the other arguments are still parsed and checked, so "--help --guides"
    // is refused for want of --dev.
    bool help = false;
};

namespace launch_options_detail {

// Returns an error text, empty when the value was taken.
using Apply = std::string (*)(LaunchOptions&, std::string_view value);

// An empty valueName is what makes a flag a switch: the parser then refuses a value after '=' and
// leaves the next argument alone.
struct Flag {
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
    Apply apply;
};

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12x" leaves end short of the text's end and is refused. A number too large for int is reported
// in ec, and "0" and "-3" fail the test against 1. On a fault out keeps what it had.
inline std::string PositiveInt(std::string_view flag, std::string_view text,
                               std::optional<int>& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1)
        return std::string(flag) + " wants a whole number of at least 1, not '" +
               std::string(text) + "'";
    out = value;
    return {};
}

// Empty text is refused because an empty string in LaunchOptions means that the flag was not
// given; "--screenshot=" would otherwise pass and do nothing.
inline std::string Path(std::string_view flag, std::string_view text, std::string& out) {
    if (text.empty()) return std::string(flag) + " wants a path, not an empty text";
    out = std::string(text);
    return {};
}

// "WxH" in pixels, each side from 16 to 8192.
inline std::string WindowSize(std::string_view text, int& width, int& height) {
    auto side = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out >= 16 && out <= 8192;
    };
    // Splits at the first x. "390x844" gives 390 and 844, while "390x844x2" leaves "844x2" for the
    // height, where the number ends early, so it is refused.
    const auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h))
        return "--size wants a width and a height in pixels from 16 to 8192, as 390x844, not '" +
               std::string(text) + "'";
    // Stored only after both sides passed, so a bad height does not leave a new width behind.
    width = w;
    height = h;
    return {};
}

// A new flag needs only a row here, and the help lists the rows in this order. The lambdas must
// capture nothing, or they would not convert to the function pointer in Apply. A row that takes a
// value repeats its name for the error text, so the two spellings have to change together.
inline constexpr Flag kFlags[] = {
    {"--headless", "", "run without a display: off-screen, fixed 1/60 s frames, no waiting",
     [](LaunchOptions& o, std::string_view) {
         o.headless = true;
         return std::string();
     }},
    {"--frames", "N", "stop after N frames",
     [](LaunchOptions& o, std::string_view v) { return PositiveInt("--frames", v, o.frames); }},
    {"--data-dir", "DIR", "keep the game's files in DIR instead of the per-user data folder",
     [](LaunchOptions& o, std::string_view v) { return Path("--data-dir", v, o.dataDir); }},
    {"--screenshot", "FILE", "render the last frame off-screen and write it to FILE as PNG",
     [](LaunchOptions& o, std::string_view v) { return Path("--screenshot", v, o.screenshot); }},
    {"--autoplay", "", "play by itself through screen input, from the saved level on",
     [](LaunchOptions& o, std::string_view) {
         o.autoplay = true;
         return std::string();
     }},
    {"--levels", "N", "with --autoplay: complete N levels, then quit (default 1)",
     [](LaunchOptions& o, std::string_view v) { return PositiveInt("--levels", v, o.levels); }},
    {"--daily", "", "with --autoplay: play today's daily tower first, from the menu's DAILY",
     [](LaunchOptions& o, std::string_view) {
         o.daily = true;
         return std::string();
     }},
    {"--screenshot-dir", "DIR",
     "with --autoplay: write screenshots of every level's menu, climb, finale and end panel",
     [](LaunchOptions& o, std::string_view v) {
         return Path("--screenshot-dir", v, o.screenshotDir);
     }},
    {"--input-script", "FILE", "replay the timed input in FILE, then quit",
     [](LaunchOptions& o, std::string_view v) { return Path("--input-script", v, o.inputScript); }},
    {"--levels-file", "FILE", "play the levels in FILE instead of the shipped ones",
     [](LaunchOptions& o, std::string_view v) { return Path("--levels-file", v, o.levelsFile); }},
    {"--audio-out", "FILE",
     "with --headless: write what a player would hear to FILE (WAV, 48 kHz stereo 16-bit)",
     [](LaunchOptions& o, std::string_view v) { return Path("--audio-out", v, o.audioOut); }},
    {"--render-every", "N",
     "with --headless: rasterise every Nth frame (otherwise only the frames a picture is made of)",
     [](LaunchOptions& o, std::string_view v) {
         return PositiveInt("--render-every", v, o.renderEvery);
     }},
    {"--size", "WxH", "the window's size in pixels (default 720x1280)",
     [](LaunchOptions& o, std::string_view v) { return WindowSize(v, o.width, o.height); }},
    {"--dev", "", "development mode: frame-rate label, screenshots in every store size (space)",
     [](LaunchOptions& o, std::string_view) {
         o.dev = true;
         return std::string();
     }},
    {"--guides", "", "with --dev: draw the development guides as lines",
     [](LaunchOptions& o, std::string_view) {
         o.guides = true;
         return std::string();
     }},
    {"--help", "", "show this help and quit",
     [](LaunchOptions& o, std::string_view) {
         o.help = true;
         return std::string();
     }},
};

}  // namespace launch_options_detail

inline std::string LaunchUsage() {
    std::string text = "Usage: castle-climb [options]\n\nOptions:\n";
    for (const auto& f : launch_options_detail::kFlags) {
        std::string left = "  " + std::string(f.name);
        if (!f.valueName.empty()) left += " " + std::string(f.valueName);
        // Help texts start in column 26: "  --frames N" has 12 characters and gets 14 blanks. A
        // left side of more than 24 characters keeps two blanks and pushes its own help text to
        // the right.
        left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
        text += left + std::string(f.help) + "\n";
    }
    return text;
}

// Parses the arguments after the program name. Values come as the next argument or after '='
// (--frames 60, --frames=60). On a fault returns nothing and sets `error`.
inline std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args,
                                                       std::string& error) {
    using launch_options_detail::kFlags;
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg, value;
        // Kept apart from value, since an empty value after '=' still counts as given:
        // "--headless=" is refused as a switch with a value, and "--data-dir=" reaches Path, which
        // reports it.
        bool inlineValue = false;
        // Splits at the first '=' only, so "--data-dir=a=b" names the folder "a=b".
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const launch_options_detail::Flag* flag = nullptr;
        for (const auto& f : kFlags)
            if (f.name == name) flag = &f;
        if (!flag) {
            error = arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                         : "unexpected argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
        if (flag->valueName.empty()) {
            if (inlineValue) {
                error = std::string(name) + " takes no value";
                return std::nullopt;
            }
        } else if (!inlineValue) {
            // An argument that begins with "--" is taken for the next flag, so "--frames --dev"
            // reports a missing value. A path that begins that way must be given after '='. A
            // single dash passes, so "--frames -3" gets as far as PositiveInt and its clearer
            // message.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = std::string(name) + " wants a value: " + std::string(name) + " " +
                        std::string(flag->valueName);
                return std::nullopt;
            }
            // Moves i past the value, or the loop would read it again as an argument of its own.
            value = args[++i];
        }
        // A flag given twice is applied twice, and the later value stays: "--frames 5 --frames 9"
        // stops after 9.
        if (std::string fault = flag->apply(options, value); !fault.empty()) {
            error = fault;
            return std::nullopt;
        }
    }
    // The combinations are checked after the loop, so the order of the flags does not matter:
    // "--levels 3 --autoplay" is as good as the other way round.
    if ((options.levels || options.daily || !options.screenshotDir.empty()) && !options.autoplay) {
        error = "--levels, --daily and --screenshot-dir go with --autoplay";
        return std::nullopt;
    }
    if (options.guides && !options.dev) {
        error = "--guides goes with --dev";
        return std::nullopt;
    }
    if ((!options.audioOut.empty() || options.renderEvery) && !options.headless) {
        error = "--audio-out and --render-every go with --headless";
        return std::nullopt;
    }
    if (options.autoplay && !options.inputScript.empty()) {
        error = "--autoplay and --input-script cannot be used together";
        return std::nullopt;
    }
    return options;
}
