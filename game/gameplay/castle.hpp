#pragma once

#include <vector>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

class Tower;

// The stack of tower sections of one level; exactly one section, `startIndex`, can turn.
class Castle : public engine::SceneComponent {
public:
    std::vector<engine::Ref<Tower>> towerParts;  // bottom to top, filled at start
    int startIndex = 1;

    void OnStart() override;

    // Freezes the passed section and frees the next one up.
    void UpgradeIndex();
    // One more jump is allowed after the last section has been passed.
    bool CanJump() const;
};
