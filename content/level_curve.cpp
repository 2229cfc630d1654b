/*
 * Turns a written difficulty curve into a levels file and measures how such a file rises.
 * ParseCurve checks the curve, borrowing the levels-file parser for the first level and the
 * colours. MakeLevels takes a target from TargetFor for each later level, has a castle made to it,
 * names it, adds the blended themes and sends the finished text through that same parser. The
 * later steps index and divide by values ParseCurve has checked, so a Curve filled in by hand must
 * keep the same rules.
 */
#include "content/level_curve.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "engine/io/json.hpp"

namespace {

using engine::Json;

// Thrown by the helpers below and caught in ParseCurve, which puts "curve: " in front of the text,
// so a fault found at any depth ends as one line in `error`.
struct Fault {
    std::string text;
};

// `field` is the key looked up and `path` is what the fault shows, as in steps[2].level. The
// result refers into `object`, which has to outlive it.
const Json& Member(const Json& object, const std::string& field, const std::string& path) {
    auto it = object.find(field);
    if (it == object.end()) throw Fault{"field '" + path + "': missing"};
    return *it;
}

int Whole(const Json& object, const std::string& field, const std::string& path) {
    auto value = engine::WholeNumber<int>(Member(object, field, path));
    if (!value) throw Fault{"field '" + path + "': expected a whole number"};
    return *value;
}

std::vector<std::string> Words(const Json& names, const std::string& field) {
    const Json& list = Member(names, field, "names." + field);
    std::vector<std::string> words;
    if (list.is_array())
        for (const Json& word : list)
            if (word.is_string()) words.push_back(word.get<std::string>());
    // Entries that are not texts were skipped above, so a shorter result betrays them: ["Old", 3]
    // gives one word for a size of two. A value that is no array leaves `words` empty and fails
    // here too.
    if (words.empty() || words.size() != list.size())
        throw Fault{"field 'names." + field + "': expected a non-empty array of texts"};
    return words;
}

// The shape of a levels file carries the theme colours; its reader judges them.
ThemeData ParseThemeColours(const Json& theme, const std::string& path) {
    // The probe needs a level that passes the level rules, or the fault would not be about the
    // colours. Its second section starts at turn 1, so the tutorial's right swipe brings it to 0
    // with face 0, the window, in front.
    Json probe = {{"levels", Json::array()}, {"themes", Json::array({theme})}};
    probe["levels"].push_back(
        {{"sections",
          Json::array({{{"faces", {"window", "wall", "wall", "wall"}}},
                       {{"faces", {"window", "wall", "wall", "wall"}}, {"turn", 1}}})}});
    std::string error;
    auto file = ParseLevels(probe.dump(), path, error);
    if (!file) throw Fault{error};
    return file->themes.front();
}

int Between(int from, int to, int at, int span) {
    // Halves round away from zero: from 6 to 9, at 1 of 2, adds 1.5 rounded to 2 and gives 8,
    // while from 9 to 6 gives 7.
    return from + static_cast<int>(std::lround(static_cast<double>(to - from) * at / span));
}

float Blend(float from, float to, int at, int span) {
    return from + (to - from) * static_cast<float>(at) / static_cast<float>(span);
}

engine::Rgba Blend(engine::Rgba a, engine::Rgba b, int at, int span) {
    return {Blend(a.r, b.r, at, span), Blend(a.g, b.g, at, span), Blend(a.b, b.b, at, span),
            Blend(a.a, b.a, at, span)};
}

ThemeData ThemeFor(const Curve& curve, int number) {
    // Level numbers start at 1, so with three themes level 4 comes back to the first one.
    const ThemeData& a = curve.themes[static_cast<std::size_t>(number - 1) % curve.themes.size()];
    const ThemeData& b = curve.dusk;
    // The percentage goes into the fraction itself: with 101 levels and a dusk of 40 percent,
    // level 51 is at 2000 of 10000, a fifth of the way, and level 101 at two fifths. The lower
    // bound of 1 keeps a curve of one level from dividing by zero.
    const int at = (number - 1) * curve.duskPercent, span = std::max(1, curve.count - 1) * 100;
    return {Blend(a.sky, b.sky, at, span), Blend(a.equator, b.equator, at, span),
            Blend(a.ground, b.ground, at, span), Blend(a.fog, b.fog, at, span)};
}

std::string Colour(engine::Rgba c, bool alpha) {
    auto channel = [](float v) {
        // Rounding is done in double, since a float such as 0.1f widened as it is would print a
        // long tail of digits instead of 0.1.
        Json j = std::round(static_cast<double>(v) * 1000) / 1000;
        return j.dump();
    };
    std::string text = "[" + channel(c.r) + ", " + channel(c.g) + ", " + channel(c.b);
    if (alpha) text += ", " + channel(c.a);
    return text + "]";
}

std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    // Handles one run of equal values at a time, from i to j in sorted order. For 5, 3, 5 the 3
    // gets rank 1, and the two fives at places 1 and 2 both get (1 + 2) / 2 + 1 = 2.5.
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            ++j;
        for (std::size_t k = i; k <= j; ++k)
            ranks[order[k]] = (static_cast<double>(i + j) / 2) + 1;
        i = j + 1;
    }
    return ranks;
}

}  // namespace

std::optional<Curve> ParseCurve(std::string_view text, std::string& error) {
    Json doc = Json::parse(text, nullptr, false);
    try {
        if (doc.is_discarded() || !doc.is_object()) throw Fault{"not a JSON object"};
        Curve curve;
        auto seed = engine::WholeNumber<std::uint64_t>(Member(doc, "seed", "seed"));
        if (!seed) throw Fault{"field 'seed': expected a whole number of 0 or more"};
        curve.seed = *seed;
        curve.count = Whole(doc, "count", "count");
        if (curve.count < 1 || curve.count > static_cast<int>(kMaxLevels))
            throw Fault{"field 'count': " + std::to_string(curve.count) +
                        " levels; a levels file holds 1 to " + std::to_string(kMaxLevels)};

        // Wrapped as a file of one level, the first level meets the levels-file rules here, the
        // tutorial's included, before anything is generated.
        Json firstFile = {{"levels", Json::array({Member(doc, "first", "first")})},
                          {"themes", Json::array()}};
        auto first = ParseLevels(firstFile.dump(), "field 'first'", error);
        if (!first) throw Fault{error};
        curve.first = first->levels.front();

        const Json& steps = Member(doc, "steps", "steps");
        if (!steps.is_array() || steps.empty())
            throw Fault{"field 'steps': expected a non-empty array"};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string path = "steps[" + std::to_string(i) + "]";
            if (!steps[i].is_object()) throw Fault{"field '" + path + "': expected an object"};
            Curve::Step step;
            step.level = Whole(steps[i], "level", path + ".level");
            // Starting from 1 keeps the steps off the authored first level. Strictly rising levels
            // also mean that TargetFor finds a span of at least 1 between two steps.
            const int after = curve.steps.empty() ? 1 : curve.steps.back().level;
            if (step.level <= after)
                throw Fault{"field '" + path + ".level': expected a level after " +
                            std::to_string(after)};
            step.target.sections = Whole(steps[i], "sections", path + ".sections");
            step.target.swipes = Whole(steps[i], "swipes", path + ".swipes");
            step.target.knights = Whole(steps[i], "knights", path + ".knights");
            step.target.leftPercent = Whole(steps[i], "left", path + ".left");
            curve.steps.push_back(step);
        }
        const Json& breather = Member(doc, "breather", "breather");
        if (!breather.is_object()) throw Fault{"field 'breather': expected an object"};
        curve.breatherEvery = Whole(breather, "every", "breather.every");
        curve.breatherPercent = Whole(breather, "percent", "breather.percent");
        if (curve.breatherEvery < 0 || curve.breatherPercent < 0 || curve.breatherPercent > 100)
            throw Fault{
                "field 'breather': expected 'every' of 0 or more and a 'percent' of 0 to 100"};

        const Json& names = Member(doc, "names", "names");
        if (!names.is_object()) throw Fault{"field 'names': expected an object"};
        curve.firstWords = Words(names, "first");
        curve.secondWords = Words(names, "second");
        // Names are pairs, so 10 first and 12 second words are enough for 120 levels.
        if (curve.firstWords.size() * curve.secondWords.size() <
            static_cast<std::size_t>(curve.count))
            throw Fault{"field 'names': " + std::to_string(curve.firstWords.size()) + " × " +
                        std::to_string(curve.secondWords.size()) + " words name fewer than " +
                        std::to_string(curve.count) + " levels"};

        const Json& themes = Member(doc, "themes", "themes");
        if (!themes.is_array() || themes.empty())
            throw Fault{"field 'themes': expected a non-empty array"};
        for (std::size_t i = 0; i < themes.size(); ++i)
            curve.themes.push_back(
                ParseThemeColours(themes[i], "themes[" + std::to_string(i) + "]"));
        Json dusk = Member(doc, "dusk", "dusk");
        if (!dusk.is_object()) throw Fault{"field 'dusk': expected an object"};
        curve.duskPercent = Whole(dusk, "percent", "dusk.percent");
        if (curve.duskPercent < 0 || curve.duskPercent > 100)
            throw Fault{"field 'dusk.percent': expected 0 to 100"};
        // `dusk` is a copy, so the percentage can be taken out and only the rest goes on to the
        // theme parser.
        dusk.erase("percent");
        curve.dusk = ParseThemeColours(dusk, "dusk");
        return curve;
    } catch (const Fault& fault) {
        error = "curve: " + fault.text;
        return std::nullopt;
    }
}

// Needs at least one step. Levels before the first step get its target unchanged, and levels past
// the last step keep the last one.
LevelTarget TargetFor(const Curve& curve, int number) {
    const auto& s = curve.steps;
    std::size_t i = 0;
    while (i + 1 < s.size() && s[i + 1].level <= number)
        ++i;
    LevelTarget target = s[i].target;
    // Between steps at levels 10 and 20 asking for 8 and 14 swipes, level 15 is at 5 of 10 and
    // gets 11. A level that falls exactly on a step takes its target as written.
    if (i + 1 < s.size() && number > s[i].level) {
        const LevelTarget &a = s[i].target, &b = s[i + 1].target;
        int at = number - s[i].level, span = s[i + 1].level - s[i].level;
        target = {Between(a.sections, b.sections, at, span), Between(a.swipes, b.swipes, at, span),
                  Between(a.knights, b.knights, at, span),
                  Between(a.leftPercent, b.leftPercent, at, span)};
    }
    // Applied after the blend, and the number of sections is left alone. At 50 percent, 11 swipes
    // become 5 and 7 knights become 3, as the division drops the fraction. Swipes stop at 1, but
    // knights may reach 0.
    if (curve.breatherEvery > 0 && number % curve.breatherEvery == 0) {
        target.swipes = std::max(1, target.swipes * curve.breatherPercent / 100);
        target.knights = target.knights * curve.breatherPercent / 100;
    }
    return target;
}

std::optional<LevelsFile> MakeLevels(const Curve& curve, std::string& error) {
    LevelsFile file;
    file.levels.push_back(curve.first);
    // One generator runs through the whole file, so changing an early target can shift the draws
    // of all later castles.
    LevelRandom random(curve.seed);
    // The authored name is taken from the start, so no generated level can repeat it.
    std::set<std::string> names{curve.first.name};
    for (int number = 2; number <= curve.count; ++number) {
        std::string rule;
        auto level = MakeCastle(TargetFor(curve, number), random, rule);
        if (!level) {
            error = "curve: " + LevelLabel(static_cast<std::size_t>(number - 1)) + ": " + rule;
            return std::nullopt;
        }
        // A name not taken yet: the drawn pair, or the next free one after it.
        const std::size_t pairs = curve.firstWords.size() * curve.secondWords.size();
        // A name costs one draw however far the search walks, so editing the word lists changes
        // names but not castles. With three second words, pick 5 is the second first word and the
        // third second word.
        for (auto pick = static_cast<std::size_t>(random.Next() % pairs);;
             pick = (pick + 1) % pairs) {
            level->name = curve.firstWords[pick / curve.secondWords.size()] + " " +
                          curve.secondWords[pick % curve.secondWords.size()];
            if (names.insert(level->name).second) break;
        }
        file.levels.push_back(*level);
    }
    for (int number = 1; number <= curve.count; ++number)
        file.themes.push_back(ThemeFor(curve, number));
    // What the game will read is what was made: the file's own rules judge it.
    auto read = ParseLevels(LevelsText(file), "curve", error);
    if (!read) return std::nullopt;
    // The parsed result is returned rather than `file`, so the caller gets the colours as the text
    // gives them, rounded to thousandths.
    return read;
}

std::string LevelsText(const LevelsFile& file) {
    // Indexed by the value of Face, so the order must follow the enum.
    static const char* kFaces[] = {"window", "knight", "wall"};
    std::string text = "{\n    \"levels\": [\n";
    for (std::size_t l = 0; l < file.levels.size(); ++l) {
        const LevelData& level = file.levels[l];
        // The layout is written by hand to keep one section a line, but the name goes through Json
        // so that quotes and backslashes in it are escaped.
        text += "        {\n            \"name\": " + Json(level.name).dump() +
                ",\n            \"sections\": [\n";
        for (std::size_t i = 0; i < level.sections.size(); ++i) {
            const SectionData& s = level.sections[i];
            text += "                {\"faces\": [";
            for (std::size_t f = 0; f < 4; ++f)
                text += std::string(f ? ", " : "") + "\"" +
                        kFaces[static_cast<std::size_t>(s.faces[f])] + "\"";
            text += "], \"turn\": " + std::to_string(s.turn) + "}" +
                    (i + 1 < level.sections.size() ? ",\n" : "\n");
        }
        text +=
            std::string("            ]\n        }") + (l + 1 < file.levels.size() ? ",\n" : "\n");
    }
    text += "    ],\n    \"themes\": [\n";
    for (std::size_t t = 0; t < file.themes.size(); ++t) {
        const ThemeData& theme = file.themes[t];
        text += "        {\"sky\": " + Colour(theme.sky, false) +
                ", \"equator\": " + Colour(theme.equator, false) +
                ", \"ground\": " + Colour(theme.ground, false) +
                ", \"fog\": " + Colour(theme.fog, true) + "}" +
                (t + 1 < file.themes.size() ? ",\n" : "\n");
    }
    return text + "    ]\n}\n";
}

CurveFigures MeasureCurve(const LevelsFile& file, int block) {
    CurveFigures figures;
    // `block` must be 1 or more, as the loop advances by it. 25 levels in blocks of 10 make three
    // blocks, the last averaged over its own 5 levels.
    for (std::size_t from = 0; from < file.levels.size(); from += static_cast<std::size_t>(block)) {
        const std::size_t to = std::min(file.levels.size(), from + static_cast<std::size_t>(block));
        double swipes = 0, sections = 0, knights = 0;
        for (std::size_t i = from; i < to; ++i) {
            const LevelData& level = file.levels[i];
            swipes += MinimumSwipes(level).value_or(0);
            sections += static_cast<double>(level.sections.size());
            for (const SectionData& s : level.sections)
                knights +=
                    static_cast<double>(std::count(s.faces.begin(), s.faces.end(), Face::Knight));
        }
        const auto n = static_cast<double>(to - from);
        figures.swipes.push_back(swipes / n);
        figures.sections.push_back(sections / n);
        figures.knights.push_back(knights / n);
    }
    figures.swipesRank = RankCorrelation(figures.swipes);
    figures.sectionsRank = RankCorrelation(figures.sections);
    return figures;
}

double RankCorrelation(const std::vector<double>& values) {
    const std::size_t n = values.size();
    if (n < 2) return 0;
    std::vector<double> ranks = Ranks(values);
    // Ranks and positions share this mean, because tied values split the ranks they cover and
    // leave the sum unchanged.
    const double mean = (static_cast<double>(n) + 1) / 2;
    double both = 0, ownSpread = 0, positionSpread = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double position = static_cast<double>(i + 1) - mean, rank = ranks[i] - mean;
        both += position * rank;
        ownSpread += rank * rank;
        positionSpread += position * position;
    }
    // Equal values throughout have no spread, so they give 0 instead of a division by zero. For 1,
    // 3, 2 the products add up to 1 and both spreads are 2, giving 0.5.
    return ownSpread == 0 ? 0 : both / std::sqrt(ownSpread * positionSpread);
}
