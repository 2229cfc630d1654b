// castle-levels: makes the levels file from a difficulty curve, measures the curve of a levels
// file, and prints daily towers.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/level_tool/curve_plot.hpp"
#include "content/level_curve.hpp"
#include "content/level_generator.hpp"
#include "engine/io/files.hpp"

namespace {

// The block size for measuring, for the printed level ranges and for the plot; all three must
// share it or the rows would be labelled with the wrong levels.
constexpr int kBlock = 10;

constexpr const char* kUsage =
    "usage: castle-levels make CURVE LEVELS   write the levels file LEVELS from the curve file "
    "CURVE\n"
    "       castle-levels curve LEVELS [PNG]  print how the levels rise; with PNG, plot it there\n"
    "       castle-levels daily DATE...       print the daily tower of each date (YYYY-MM-DD)\n";

// Hands back exit code 1 so that a caller can report and leave in one statement; wrong usage gives
// 2 instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "castle-levels: %s\n", message.c_str());
    return 1;
}

// The figures must have been measured with kBlock, because only the means are stored and each
// row's level range is rebuilt from its index.
void PrintCurve(const LevelsFile& file, const CurveFigures& figures) {
    std::printf("%zu levels; means per block of %d levels\n", file.levels.size(), kBlock);
    std::printf("%-10s %8s %9s %8s\n", "levels", "swipes", "sections", "knights");
    for (std::size_t i = 0; i < figures.swipes.size(); ++i) {
        const std::size_t first = i * kBlock + 1;
        // The last block may be short: with 25 levels, row 2 starts at 21 and ends at 25 instead
        // of 30.
        const std::size_t last = std::min(file.levels.size(), first + kBlock - 1);
        std::printf("%4zu-%-5zu %8.1f %9.1f %8.1f\n", first, last, figures.swipes[i],
                    figures.sections[i], figures.knights[i]);
    }
    std::printf("rank correlation with the block: swipes %.3f, sections %.3f\n", figures.swipesRank,
                figures.sectionsRank);
}

int Make(const std::string& curvePath, const std::string& levelsPath) {
    std::string error;
    auto text = engine::Files::ReadText(curvePath, &error, engine::kInputFileLimit);
    if (!text) return Fail(error);
    auto curve = ParseCurve(*text, error);
    if (!curve) return Fail(curvePath + ": " + error);
    auto file = MakeLevels(*curve, error);
    if (!file) return Fail(curvePath + ": " + error);
    // The table is printed only after the write succeeds, so a failed run leaves nothing on
    // stdout.
    if (!engine::Files::WriteText(levelsPath, LevelsText(*file), &error)) return Fail(error);
    PrintCurve(*file, MeasureCurve(*file, kBlock));
    return 0;
}

int Measure(const std::string& levelsPath, const std::string& plotPath) {
    std::string error;
    auto file = LoadLevels(levelsPath, error);
    if (!file) return Fail(error);
    CurveFigures figures = MeasureCurve(*file, kBlock);
    PrintCurve(*file, figures);
    // An empty plot path means no plot. The table is already out by now, so a failed plot still
    // leaves it on stdout, with exit code 1.
    if (!plotPath.empty() && !WriteCurvePlot(figures, kBlock, plotPath, error)) return Fail(error);
    return 0;
}

// Nothing is printed until every date has parsed, so one bad date gives an error and no partial
// levels text. Towers keep the order of the arguments, repeats included.
int Daily(const std::vector<std::string_view>& dates) {
    LevelsFile towers;
    for (std::string_view text : dates) {
        auto date = engine::Date::Parse(text);
        if (!date) return Fail("'" + std::string(text) + "' is not a date (YYYY-MM-DD)");
        towers.levels.push_back(MakeDailyTower(*date));
    }
    std::fputs(LevelsText(towers).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "make")
        return Make(std::string(args[1]), std::string(args[2]));
    if ((args.size() == 2 || args.size() == 3) && args[0] == "curve")
        return Measure(std::string(args[1]), args.size() == 3 ? std::string(args[2]) : "");
    // At least one date is needed; "daily" alone falls through to the usage text.
    if (args.size() >= 2 && args[0] == "daily") return Daily({args.begin() + 1, args.end()});
    std::fputs(kUsage, stderr);
    return 2;
}
