/*
 * Keeps one section free to turn by moving an index up the stack: start freezes all and frees the
 * first chosen, and each upgrade shifts the freedom by one.
 */
#include "game/gameplay/castle.hpp"

#include "engine/io/log.hpp"
#include "engine/scene/node.hpp"
#include "game/gameplay/tower.hpp"

void Castle::OnStart() {
    std::vector<Tower*> found;
    node().GetComponentsInChildren(found);
    towerParts.assign(found.begin(), found.end());
    for (auto& part : towerParts)
        part->Freeze(true);
    if (startIndex < 0 || startIndex >= static_cast<int>(towerParts.size())) {
        // A level authored this way has no section to turn; say which castle it is.
        engine::Log::Error("Castle '" + node().name + "': startIndex " +
                           std::to_string(startIndex) + " is outside its " +
                           std::to_string(towerParts.size()) + " sections");
        return;
    }
    towerParts[static_cast<std::size_t>(startIndex)]->Freeze(false);
}

void Castle::UpgradeIndex() {
    const int count = static_cast<int>(towerParts.size());
    // Both ends are checked because the index may lie outside the stack; passing the top section
    // freezes it and frees none.
    if (startIndex >= 0 && startIndex < count)
        towerParts[static_cast<std::size_t>(startIndex)]->Freeze(true);
    ++startIndex;
    if (startIndex >= 0 && startIndex < count)
        towerParts[static_cast<std::size_t>(startIndex)]->Freeze(false);
}

bool Castle::CanJump() const {
    // With 3 sections, index 3 still allows the jump past the top and index 4 does not.
    return startIndex < static_cast<int>(towerParts.size()) + 1;
}
