#pragma once

#include <string>

// The names of the settings sub-panels; a panel is announced by its enumerator's name.
enum class PanelIDs { Camera, Control, Default1, Default2, Default3, Default4, Default5 };

std::string PanelName(PanelIDs id);
