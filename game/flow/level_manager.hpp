#pragma once

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/core/generic_reference.hpp"

// Shows the one level child of `Levels` that the saved level number selects, and publishes the
// level number and the child's index through the shared references.
class LevelManager : public engine::SceneComponent {
public:
    // Authored. Only `Levels` and the two references are used; the other nodes are kept for the
    // scene's authors.
    engine::Ref<engine::SceneNode> Levels;
    engine::Ref<engine::SceneNode> SpawnPoints;
    engine::Ref<engine::SceneNode> Camera;
    engine::Ref<engine::SceneNode> Player;
    int startLevel = 1;    // the level number, overwritten with the saved one
    int currentLevel = 1;  // the index of the active child
    GenericReference<int> _startLevel;
    GenericReference<int> _currentLevel;

    void OnCreated() override;
    void OnStart() override;

    // The entry that level `levelNumber` (1 for the first) takes among `count` entries used in a
    // cycle. Every number gives an index from 0 to count - 1, zero and negative ones too.
    static int CycleIndex(int levelNumber, int count);

private:
    void ActivateLevel(int levelNumber);
    bool levelShown_ = false;
};
