/*
 * Maps each settings panel id to fixed text through one switch, so a new enumerator needs its own
 * case here.
 */
#include "game/settings/panel_ids.hpp"

std::string PanelName(PanelIDs id) {
    switch (id) {
        case PanelIDs::Camera:
            return "Camera";
        case PanelIDs::Control:
            return "Control";
        case PanelIDs::Default1:
            return "Default1";
        case PanelIDs::Default2:
            return "Default2";
        case PanelIDs::Default3:
            return "Default3";
        case PanelIDs::Default4:
            return "Default4";
        case PanelIDs::Default5:
            return "Default5";
    }
    // Reached only by a value that matches no enumerator, such as a cast integer; the name is then
    // empty.
    return {};
}
