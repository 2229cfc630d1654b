#include "content/level_data.hpp"

#include <cstdlib>
#include <limits>

#include "content/level_rules.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"

namespace {

using engine::Json;

struct Fault {
    std::string text;
};

// A fault in `field` (a path such as sections[2].faces[1]) of the item labelled `owner`.
Fault FieldFault(const std::string& owner, const std::string& field, const std::string& message) {
    return {owner + ": field '" + field + "': " + message};
}

Face ParseFace(const Json& value, const std::string& owner, const std::string& field) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s == "window") return Face::Window;
        if (s == "knight") return Face::Knight;
        if (s == "wall") return Face::Wall;
    }
    throw FieldFault(owner, field, "expected \"window\", \"knight\" or \"wall\"");
}

SectionData ParseSection(const Json& value, const std::string& owner, const std::string& field) {
    if (!value.is_object()) throw FieldFault(owner, field, "expected an object");
    SectionData section;
    auto faces = value.find("faces");
    if (faces == value.end()) throw FieldFault(owner, field + ".faces", "missing");
    if (!faces->is_array() || faces->size() != 4)
        throw FieldFault(owner, field + ".faces", "expected an array of 4 faces");
    for (std::size_t i = 0; i < 4; ++i)
        section.faces[i] =
            ParseFace((*faces)[i], owner, field + ".faces[" + std::to_string(i) + "]");
    if (auto turn = value.find("turn"); turn != value.end()) {
        auto quarter = engine::WholeNumber<int>(*turn);
        if (!quarter || *quarter < 0 || *quarter > 3)
            throw FieldFault(owner, field + ".turn", "expected a whole number from 0 to 3");
        section.turn = *quarter;
    }
    return section;
}

LevelData ParseLevel(const Json& value, std::size_t index) {
    std::string label = LevelLabel(index);
    if (!value.is_object()) throw Fault{label + ": expected an object"};
    LevelData level;
    level.name = label;
    if (auto name = value.find("name"); name != value.end()) {
        if (!name->is_string()) throw FieldFault(label, "name", "expected a text");
        level.name = name->get<std::string>();
    }
    auto sections = value.find("sections");
    if (sections == value.end()) throw FieldFault(label, "sections", "missing");
    if (!sections->is_array() || sections->size() < 2 || sections->size() > kMaxSections)
        throw FieldFault(label, "sections",
                         "expected an array of 2 to " + std::to_string(kMaxSections) + " sections");
    for (std::size_t i = 0; i < sections->size(); ++i)
        level.sections.push_back(
            ParseSection((*sections)[i], label, "sections[" + std::to_string(i) + "]"));
    return level;
}

engine::Rgba ParseColor(const Json& value, const std::string& owner, const std::string& field) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        throw FieldFault(owner, field, "expected [r, g, b] or [r, g, b, a]");
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Judged as read, so a value too large for a colour channel is refused, not infinite.
        double channel = value[i].is_number() ? value[i].get<double>() : -1;
        if (!(channel >= 0 && channel <= std::numeric_limits<float>::max()))
            throw FieldFault(owner, field + "[" + std::to_string(i) + "]",
                             "expected a finite number of 0 or more");
        c[i] = static_cast<float>(channel);
    }
    return {c[0], c[1], c[2], c[3]};
}

ThemeData ParseTheme(const Json& value, std::size_t index) {
    std::string label = "theme " + std::to_string(index + 1);
    if (!value.is_object()) throw Fault{label + ": expected an object"};
    auto color = [&](const char* field) {
        auto it = value.find(field);
        if (it == value.end()) throw FieldFault(label, field, "missing");
        return ParseColor(*it, label, field);
    };
    return {color("sky"), color("equator"), color("ground"), color("fog")};
}

}  // namespace

std::string LevelLabel(std::size_t index) {
    return "level " + std::to_string(index + 1);
}

int FacingFace(int quarterTurns) {
    return ((-quarterTurns % 4) + 4) % 4;
}

std::optional<int> TurnsToWindow(const SectionData& section) {
    // Try no turn, one either way, then a half turn (two right swipes).
    for (int turns : {0, -1, 1, -2})
        if (section.faces[static_cast<std::size_t>(FacingFace(section.turn + turns))] ==
            Face::Window)
            return turns;
    return std::nullopt;
}

std::optional<int> MinimumSwipes(const LevelData& level) {
    int total = 0;
    for (std::size_t i = 1; i < level.sections.size(); ++i) {
        auto turns = TurnsToWindow(level.sections[i]);
        if (!turns) return std::nullopt;
        total += std::abs(*turns);
    }
    return total;
}

std::optional<LevelsFile> ParseLevels(std::string_view text, const std::string& fileName,
                                      std::string& error) {
    Json doc = Json::parse(text, nullptr, false);
    try {
        if (doc.is_discarded()) throw Fault{"not a JSON document"};
        if (!doc.is_object()) throw Fault{"expected an object with 'levels' and 'themes'"};
        auto levels = doc.find("levels");
        if (levels == doc.end() || !levels->is_array() || levels->empty())
            throw Fault{"field 'levels': expected a non-empty array"};
        if (levels->size() > kMaxLevels)
            throw Fault{"field 'levels': " + std::to_string(levels->size()) +
                        " levels; a levels file holds at most " + std::to_string(kMaxLevels)};
        LevelsFile file;
        for (std::size_t i = 0; i < levels->size(); ++i)
            file.levels.push_back(ParseLevel((*levels)[i], i));
        auto themes = doc.find("themes");
        if (themes == doc.end() || !themes->is_array())
            throw Fault{"field 'themes': expected an array"};
        for (std::size_t i = 0; i < themes->size(); ++i)
            file.themes.push_back(ParseTheme((*themes)[i], i));
        if (auto broken = BrokenLevelRule(file.levels)) throw Fault{*broken};
        return file;
    } catch (const Fault& fault) {
        error = fileName + ": " + fault.text;
        return std::nullopt;
    }
}

std::optional<LevelsFile> LoadLevels(const std::string& path, std::string& error) {
    auto text = engine::Files::ReadText(path, &error, engine::kInputFileLimit);
    if (!text) return std::nullopt;
    return ParseLevels(*text, path, error);
}
