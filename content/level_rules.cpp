#include "content/level_rules.hpp"

#include <iterator>

namespace {

// The tutorial's moves, in quarter turns of sections 1 and 2 (a right swipe lowers the yaw).
constexpr int kGuidedTurns[] = {-1, 1};

bool ShowsWindow(const SectionData& section, int quarterTurns) {
    return section.faces[static_cast<std::size_t>(FacingFace(section.turn + quarterTurns))] ==
           Face::Window;
}

}  // namespace

std::optional<std::string> BrokenLevelRule(const std::vector<LevelData>& levels) {
    for (std::size_t l = 0; l < levels.size(); ++l)
        for (std::size_t i = 1; i < levels[l].sections.size(); ++i)
            if (!TurnsToWindow(levels[l].sections[i]))
                return LevelLabel(l) + ": field 'sections[" + std::to_string(i) +
                       "].faces': no window, so no sequence of turns wins the level";
    if (levels.empty()) return std::nullopt;
    const std::vector<SectionData>& guided = levels.front().sections;
    // Section 0 is never checked: the player starts there. Past the guided moves nothing turns.
    for (std::size_t i = 1; i < guided.size(); ++i) {
        const int turns = i - 1 < std::size(kGuidedTurns) ? kGuidedTurns[i - 1] : 0;
        if (!ShowsWindow(guided[i], turns))
            return LevelLabel(0) + ": field 'sections[" + std::to_string(i) +
                   "]': no window after the tutorial's moves (one right swipe, then one left " +
                   "swipe), so the first level cannot be won";
    }
    return std::nullopt;
}
