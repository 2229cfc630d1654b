/*
 * Checks that collecting UI nodes visits canvases by ascending sortOrder and keeps tree order
 * among equal values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_tree.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;

namespace {

TEST(UiTreeTest, CanvasesComeByAscendingSortOrderWithTiesInTreeOrder) {
    testing_support::TestWorld world;
    const std::vector<std::pair<std::string, int>> canvases = {{"A", 2},  {"B", 0}, {"C", 2},
                                                               {"D", -1}, {"E", 0}, {"F", 2}};
    world.Load("Canvases", [&](Scene& scene) {
        for (const auto& [name, order] : canvases)
            scene.CreateNode(name).AddComponent<Canvas>().sortOrder = order;
    });
    std::vector<UiNodeRect> nodes;
    CollectUiNodes(world.scene(), nodes);
    std::string order;
    for (const UiNodeRect& entry : nodes)
        order += entry.node->name;
    // D has -1, then B and E share 0, then A, C and F share 2. An unstable sort could swap
    // canvases within such a group.
    EXPECT_EQ(order, "DBEACF");
}

}  // namespace
