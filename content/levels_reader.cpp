/*
 * Turns JSON text into level and theme structures straight from parser events. A stack of places
 * says which container the next event falls in, the last key says which member it belongs to, and
 * a depth counter swallows containers that nothing reads. Opening an item clears the fields that
 * gather it, values fill them, and closing it judges them and passes the item, or its fault, to
 * the list one step up. Once the whole text has parsed, Result picks the fault to report or moves
 * the lists out.
 */
#include "content/levels_reader.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/json.hpp"

namespace {

using engine::Json;

// A fault in `field` (a path such as sections[2].faces[1]) of the item labelled `owner`.
std::string FieldFault(const std::string& owner, const std::string& field,
                       const std::string& message) {
    return owner + ": field '" + field + "': " + message;
}

// Section paths count from 0, like an index into the JSON array, while theme labels count from 1.
std::string SectionField(std::size_t index) {
    return "sections[" + std::to_string(index) + "]";
}

std::string ThemeLabel(std::size_t index) {
    return "theme " + std::to_string(index + 1);
}

// Views, whose lengths are known here: most names are told apart by their length alone.
constexpr std::array<std::string_view, 4> kColourNames = {"sky", "equator", "ground", "fog"};

// The match is exact, case included; an empty result becomes a fault at the caller.
std::optional<Face> FaceNamed(std::string_view name) {
    if (name == "window") return Face::Window;
    if (name == "knight") return Face::Knight;
    if (name == "wall") return Face::Wall;
    return std::nullopt;
}

// A member that should hold an array: whether it was given, and as an array; how many elements
// it had, the ones kept and the first one's fault. Once an element is refused the rest are only
// counted, as the array's fault is already known.
template <class T>
struct ListField {
    // Two flags, so that a member of the wrong kind (given, not an array) gets a different message
    // from a missing one.
    bool given = false, array = false;
    // Counts kept and refused elements alike, so while an element is being read this is also its
    // index from 0.
    std::size_t count = 0;
    std::vector<T> items;
    std::optional<std::string> fault;

    // Wipes items, count and fault together, so a repeated member starts afresh and an earlier
    // one's fault goes with it.
    void Start(bool isArray) {
        *this = ListField{};
        given = true;
        array = isArray;
    }
    // `keep` limits what is stored, not what is counted: six good faces with a keep of 4 leave 4
    // items and a count of 6, which the length check then refuses.
    void Accept(T item, std::size_t keep = std::numeric_limits<std::size_t>::max()) {
        if (!fault && items.size() < keep) items.push_back(std::move(item));
        ++count;
    }
    void Refuse(std::string why) {
        if (!fault) {
            fault = std::move(why);
            // Items stay empty from here on, so the fault must be checked before any item is read
            // by index.
            items.clear();
        }
        ++count;
    }
};

// A scalar as the members below judge one.
struct Scalar {
    // Points at the parser's own string, so it must be copied before the event returns.
    const std::string* text = nullptr;     // a string
    std::optional<double> number;          // any number
    // Empty for negatives and for anything written as a fraction: 2.0 has a number but no natural,
    // so it is no valid turn.
    std::optional<std::uint64_t> natural;  // a whole number of 0 or more, as written
};

// Where in the file the next value is.
enum class Place { Document, Root, Levels, Level, Sections, Section, Faces, Themes, Theme, Colour };
// Keys are recognised by name alone, wherever they stand. Value and Open decide whether one means
// anything at the current place, so a "faces" member of the root is ignored.
enum class Key { Other, Levels, Themes, Name, Sections, Faces, Turn, Colour };

// Events from the JSON reader, kept in the structures as they come. A member's value is only
// judged when the object holding it ends, so that a later member of the same name replaces it
// and the faults come in the order of the checks, not of the text. Every event returns true: a
// syntax fault later in the text outranks any fault found so far.
class Reader {
public:
    // Null and booleans arrive with every field empty, which no member accepts: a null name is a
    // fault, not a missing name.
    bool null() { return Value({}); }
    bool boolean(bool) { return Value({}); }
    bool number_integer(Json::number_integer_t v) {
        return Value({nullptr, static_cast<double>(v),
                      v >= 0 ? std::optional<std::uint64_t>(v) : std::nullopt});
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return Value({nullptr, static_cast<double>(v), v});
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) {
        return Value({nullptr, v, std::nullopt});
    }
    bool string(Json::string_t& v) { return Value({&v, std::nullopt, std::nullopt}); }
    // The SAX interface asks for this event, though JSON text has no binary values.
    bool binary(Json::binary_t&) { return Value({}); }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name);
    // Returning false stops the parse and makes sax_parse fail, so whatever was gathered is
    // dropped.
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

    std::variant<LevelsFile, std::string> Result();

private:
    bool Value(const Scalar& value);
    bool Open(bool object);
    bool Close();
    void EndSection();
    void EndLevel();
    void EndTheme();
    // The count rises only when a level is accepted or refused, so until then it is the index of
    // the level being read. Labels must be built before that call.
    std::string CurrentLevel() const { return LevelLabel(levels_.count); }

    // Close pops only what Open pushed, so Document stays at the bottom and back() always has an
    // element.
    std::vector<Place> places_{Place::Document};
    std::size_t skipping_ = 0;  // depth inside a value that nothing reads
    // Not restored when a container closes; the next member of the enclosing object brings its own
    // key first.
    Key key_ = Key::Other;
    std::size_t colour_ = 0;  // which colour, for Key::Colour

    bool rootObject_ = false;
    ListField<LevelData> levels_;
    ListField<ThemeData> themes_;
    // The level being read.
    std::optional<std::string> name_;
    // Kept apart from an empty name_, because a missing name is allowed and a name of the wrong
    // kind is not.
    bool nameBad_ = false;
    ListField<SectionData> sections_;
    // The section being read.
    ListField<Face> faces_;
    // A section without a turn keeps the 0 set when it was opened.
    int turn_ = 0;
    bool turnBad_ = false;
    // The theme being read.
    std::array<ListField<float>, 4> colours_;
};

bool Reader::key(Json::string_t& name) {
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"levels", Key::Levels},     {"themes", Key::Themes}, {"name", Key::Name},
        {"sections", Key::Sections}, {"faces", Key::Faces},   {"turn", Key::Turn}};
    // Keys inside a skipped value must not change key_ or colour_. In "sky": [{"fog": 1}, 2, 3]
    // the 2 and 3 would otherwise be counted under fog.
    if (skipping_) return true;
    // Without this reset, the value of an unknown member after "turn" would be taken as the turn.
    key_ = Key::Other;
    const std::string_view text = name;
    for (const auto& [known, key] : kKeys)
        if (text == known) {
            key_ = key;
            return true;
        }
    for (std::size_t i = 0; i < kColourNames.size(); ++i)
        if (text == kColourNames[i]) {
            key_ = Key::Colour;
            // The position in kColourNames is also the index into colours_.
            colour_ = i;
            return true;
        }
    return true;
}

// Takes scalars, and also containers of the wrong kind, which Open passes in as an empty Scalar.
// In an array place the value counts as one element; in an object place it belongs to the member
// named by key_.
bool Reader::Value(const Scalar& value) {
    if (skipping_) return true;
    switch (places_.back()) {
        // Nothing to record: rootObject_ stays false and Result reports it.
        case Place::Document:
            break;
        case Place::Root:
            if (key_ == Key::Levels) levels_.Start(false);
            if (key_ == Key::Themes) themes_.Start(false);
            break;
        case Place::Levels:
            levels_.Refuse(CurrentLevel() + ": expected an object");
            break;
        case Place::Level:
            if (key_ == Key::Name) {
                // Both fields are set each time, so a good name after a bad one clears the fault,
                // and the reverse.
                nameBad_ = !value.text;
                name_ = value.text ? std::optional<std::string>(*value.text) : std::nullopt;
            }
            if (key_ == Key::Sections) sections_.Start(false);
            break;
        case Place::Sections:
            sections_.Refuse(
                FieldFault(CurrentLevel(), SectionField(sections_.count), "expected an object"));
            break;
        case Place::Section:
            if (key_ == Key::Faces) faces_.Start(false);
            if (key_ == Key::Turn) {
                // 4, -1, 2.0 and "2" are all bad. The fault is only noted here, since a later
                // "turn" may still replace it.
                turnBad_ = !value.natural || *value.natural > 3;
                turn_ = turnBad_ ? 0 : static_cast<int>(*value.natural);
            }
            break;
        case Place::Faces:
            // The fault's path uses the count before Refuse raises it, so a bad third face is
            // faces[2].
            if (auto face = value.text ? FaceNamed(*value.text) : std::nullopt)
                faces_.Accept(*face, 4);
            else
                faces_.Refuse(FieldFault(
                    CurrentLevel(),
                    SectionField(sections_.count) + ".faces[" + std::to_string(faces_.count) + "]",
                    "expected \"window\", \"knight\" or \"wall\""));
            break;
        case Place::Themes:
            themes_.Refuse(ThemeLabel(themes_.count) + ": expected an object");
            break;
        case Place::Theme:
            if (key_ == Key::Colour) colours_[colour_].Start(false);
            break;
        case Place::Colour: {
            ListField<float>& colour = colours_[colour_];
            // Judged as read, so a value too large for a colour channel is refused, not infinite.
            const double channel = value.number.value_or(-1);
            // Anything but a number arrives as -1 and fails the lower bound. Channels above 1
            // pass.
            if (channel >= 0 && channel <= std::numeric_limits<float>::max())
                colour.Accept(static_cast<float>(channel), 4);
            else
                colour.Refuse(FieldFault(
                    ThemeLabel(themes_.count),
                    std::string(kColourNames[colour_]) + "[" + std::to_string(colour.count) + "]",
                    "expected a finite number of 0 or more"));
            break;
        }
    }
    return true;
}

// Enters a place only when the kind of container and the last key both fit it. Every other case
// leaves the switch for the shared ending, which records the fault and starts skipping.
bool Reader::Open(bool object) {
    if (skipping_) {
        ++skipping_;
        return true;
    }
    auto enter = [&](Place place) {
        places_.push_back(place);
        return true;
    };
    switch (places_.back()) {
        case Place::Document:
            rootObject_ = object;
            if (object) return enter(Place::Root);
            break;
        case Place::Root:
            if (!object && key_ == Key::Levels) {
                levels_.Start(true);
                return enter(Place::Levels);
            }
            if (!object && key_ == Key::Themes) {
                themes_.Start(true);
                return enter(Place::Themes);
            }
            break;
        case Place::Levels:
            if (object) {
                // Cleared on entry, so a level that leaves out its name or sections can't inherit
                // those of the level before it.
                name_.reset();
                nameBad_ = false;
                // Unlike Start, this leaves `given` false, so a level that never names its
                // sections is told they are missing.
                sections_ = {};
                return enter(Place::Level);
            }
            break;
        case Place::Level:
            if (!object && key_ == Key::Sections) {
                sections_.Start(true);
                return enter(Place::Sections);
            }
            break;
        case Place::Sections:
            if (object) {
                faces_ = {};
                turn_ = 0;
                turnBad_ = false;
                return enter(Place::Section);
            }
            break;
        case Place::Section:
            if (!object && key_ == Key::Faces) {
                faces_.Start(true);
                faces_.items.reserve(4);  // the four a section has: one allocation, not three
                return enter(Place::Faces);
            }
            break;
        case Place::Themes:
            if (object) {
                colours_ = {};
                return enter(Place::Theme);
            }
            break;
        case Place::Theme:
            if (!object && key_ == Key::Colour) {
                colours_[colour_].Start(true);
                colours_[colour_].items.reserve(4);
                return enter(Place::Colour);
            }
            break;
        // These arrays hold scalars only, so a container inside one is refused as an element.
        case Place::Faces:
        case Place::Colour:
            break;
    }
    // Not what this place holds: judged as a value of the wrong kind, its insides skipped.
    Value({});
    // Set after the Value call, which would return at once if skipping had begun and lose the
    // fault. The 1 stands for the container just opened: with [[1]] the inner array makes it 2,
    // and the two closes bring it back to 0.
    skipping_ = 1;
    return true;
}

bool Reader::Close() {
    // A skipped container was never pushed, so its end must leave places_ alone.
    if (skipping_) {
        --skipping_;
        return true;
    }
    const Place closed = places_.back();
    places_.pop_back();
    // Arrays need no step of their own here: their lists are judged when the object holding them
    // ends.
    if (closed == Place::Section) EndSection();
    if (closed == Place::Level) EndLevel();
    if (closed == Place::Theme) EndTheme();
    return true;
}

void Reader::EndSection() {
    auto refuse = [&](const char* member, const char* why) {
        sections_.Refuse(FieldFault(CurrentLevel(), SectionField(sections_.count) + member, why));
    };
    if (!faces_.given) return refuse(".faces", "missing");
    if (!faces_.array || faces_.count != 4) return refuse(".faces", "expected an array of 4 faces");
    // This fault already carries its full path, so it is passed up unwrapped. It comes after the
    // length check: five faces with one bad name are reported as a wrong length.
    if (faces_.fault) return sections_.Refuse(*faces_.fault);
    if (turnBad_) return refuse(".turn", "expected a whole number from 0 to 3");
    SectionData section;
    // Exactly four items here: the count is 4 and there was no fault, so none was dropped.
    std::copy(faces_.items.begin(), faces_.items.end(), section.faces.begin());
    section.turn = turn_;
    sections_.Accept(section, kMaxSections);
}

void Reader::EndLevel() {
    auto refuse = [&](const char* member, const std::string& why) {
        levels_.Refuse(FieldFault(CurrentLevel(), member, why));
    };
    if (nameBad_) return refuse("name", "expected a text");
    if (!sections_.given) return refuse("sections", "missing");
    if (!sections_.array || sections_.count < 2 || sections_.count > kMaxSections)
        return refuse("sections",
                      "expected an array of 2 to " + std::to_string(kMaxSections) + " sections");
    if (sections_.fault) return levels_.Refuse(*sections_.fault);
    LevelData level;
    // A level without a name takes its label as its name.
    level.name = name_ ? std::move(*name_) : CurrentLevel();
    level.sections = std::move(sections_.items);
    levels_.Accept(std::move(level), kMaxLevels);
}

// Checks the colours in the order of kColourNames, whatever their order in the text, and stops at
// the first fault.
void Reader::EndTheme() {
    std::array<engine::Rgba, 4> colours;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        const ListField<float>& c = colours_[i];
        auto refuse = [&](const char* why) {
            themes_.Refuse(
                FieldFault(ThemeLabel(themes_.count), std::string(kColourNames[i]), why));
        };
        if (!c.given) return refuse("missing");
        if (!c.array || (c.count != 3 && c.count != 4))
            return refuse("expected [r, g, b] or [r, g, b, a]");
        if (c.fault) return themes_.Refuse(*c.fault);
        // Three channels get an alpha of 1: [0.2, 0.4, 0.6] becomes 0.2, 0.4, 0.6, 1.
        colours[i] = {c.items[0], c.items[1], c.items[2], c.count == 4 ? c.items[3] : 1.0f};
    }
    // The colours go in by position, so this order and that of kColourNames must change together.
    themes_.Accept({colours[0], colours[1], colours[2], colours[3]});
}

// Call once, after a complete parse, as it moves the lists out.
std::variant<LevelsFile, std::string> Reader::Result() {
    if (!rootObject_) return "expected an object with 'levels' and 'themes'";
    if (!levels_.given || !levels_.array || levels_.count == 0)
        return "field 'levels': expected a non-empty array";
    // The count covers every level in the text though at most kMaxLevels were stored, so the
    // message gives the true number. It outranks a fault inside any level.
    if (levels_.count > kMaxLevels)
        return "field 'levels': " + std::to_string(levels_.count) +
               " levels; a levels file holds at most " + std::to_string(kMaxLevels);
    if (levels_.fault) return *levels_.fault;
    // Unlike the levels, the themes may be an empty array.
    if (!themes_.given || !themes_.array) return "field 'themes': expected an array";
    if (themes_.fault) return *themes_.fault;
    return LevelsFile{std::move(levels_.items), std::move(themes_.items)};
}

}  // namespace

std::variant<LevelsFile, std::string> ReadLevelsText(std::string_view text) {
    Reader reader;
    if (!Json::sax_parse(text, &reader)) return "not a JSON document";
    return reader.Result();
}
