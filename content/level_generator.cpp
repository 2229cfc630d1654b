/*
 * Makes castles from a target and a stream of random numbers. MakeCastle checks the target before
 * drawing anything, deals out the swipes, places the windows to match and then puts knights on
 * faces left over. MakeDailyTower seeds its own generator from the date and picks a target that
 * MakeCastle can meet. The order of draws is part of the result: an added, removed or moved draw
 * changes the castles that a seed gives.
 */
#include "content/level_generator.hpp"

#include <utility>
#include <vector>

std::uint64_t LevelRandom::Next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int LevelRandom::Below(int n) {
    // With a single possible answer no number is drawn, so the generator does not advance.
    return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

std::optional<LevelData> MakeCastle(const LevelTarget& target, LevelRandom& random,
                                    std::string& rule) {
    const int n = target.sections;
    if (n < 2 || n > static_cast<int>(kMaxSections)) {
        rule = std::to_string(n) + " sections; a castle has 2 to " + std::to_string(kMaxSections);
        return std::nullopt;
    }
    const int climbed = n - 1;
    if (target.swipes < 0 || target.swipes > 2 * climbed) {
        rule = std::to_string(target.swipes) + " swipes; " + std::to_string(n) +
               " sections need 0 to " + std::to_string(2 * climbed) +
               " (a window is at most two swipes away)";
        return std::nullopt;
    }
    if (target.knights < 0 || target.knights > 3 * climbed) {
        rule = std::to_string(target.knights) + " knights; " + std::to_string(n) +
               " sections hold 0 to " + std::to_string(3 * climbed) + " beside their windows";
        return std::nullopt;
    }
    if (target.leftPercent < 0 || target.leftPercent > 100) {
        rule = "left " + std::to_string(target.leftPercent) + "; expected a percentage, 0 to 100";
        return std::nullopt;
    }

    // Swipes are dealt one at a time to sections that can take one more.
    std::vector<int> cost(static_cast<std::size_t>(climbed), 0);
    // The check above allows two swipes a climbed section, so while any are left at least one
    // section is open.
    for (int left = target.swipes; left > 0; --left) {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < cost.size(); ++i)
            if (cost[i] < 2) open.push_back(i);
        ++cost[open[static_cast<std::size_t>(random.Below(static_cast<int>(open.size())))]];
    }

    LevelData level;
    level.sections.push_back({{Face::Window, Face::Wall, Face::Wall, Face::Wall}, 0});
    for (int c : cost) {
        SectionData section;
        section.faces.fill(Face::Wall);
        section.turn = random.Below(4);
        // Quarter turns to the window; a right swipe lowers the turn.
        int turns = c == 2 ? 2 : c == 0 ? 0 : random.Below(100) < target.leftPercent ? 1 : -1;
        // The window goes on the face that will be in front after the turns: from turn 3 with one
        // left swipe, FacingFace(4) is 0.
        section.faces[static_cast<std::size_t>(FacingFace(section.turn + turns))] = Face::Window;
        level.sections.push_back(section);
    }
    std::vector<std::pair<std::size_t, std::size_t>> spare;  // (section, face) a knight may take
    for (std::size_t s = 1; s < level.sections.size(); ++s)
        for (std::size_t f = 0; f < 4; ++f)
            if (level.sections[s].faces[f] != Face::Window) spare.emplace_back(s, f);
    // A face is removed once taken, so no two knights share one, and the limit of three a section
    // keeps `spare` from running out.
    for (int k = 0; k < target.knights; ++k) {
        auto pick = spare.begin() + random.Below(static_cast<int>(spare.size()));
        level.sections[pick->first].faces[pick->second] = Face::Knight;
        spare.erase(pick);
    }
    return level;
}

LevelData MakeDailyTower(const engine::Date& date) {
    LevelRandom random(static_cast<std::uint64_t>(date.DayNumber()) * 0x2545f4914f6cdd1dULL);
    LevelTarget target;
    // Gives 6 to 10 sections. With 10, nine are climbed, so swipes come to 9 to 13 of the 18
    // allowed and knights to 9 to 17 of 27. Wider ranges must stay inside those limits, because
    // the result of MakeCastle is dereferenced unchecked.
    target.sections = 6 + random.Below(5);
    const int climbed = target.sections - 1;
    target.swipes = climbed + random.Below(climbed / 2 + 1);
    target.knights = climbed + random.Below(climbed);
    target.leftPercent = 50;
    std::string rule;
    LevelData level = *MakeCastle(target, random, rule);  // always within the rules above
    level.name = "Daily tower " + date.Text();
    return level;
}
