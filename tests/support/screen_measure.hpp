#pragma once

#include <string>

#include "engine/scene/scene.hpp"
#include "engine/ui/layout.hpp"

namespace testing_support {

// The first node called `name` in the scene (depth first), or null.
engine::SceneNode* FindNamed(const engine::Scene& scene, const std::string& name);
engine::SceneNode* FindNamed(engine::SceneNode& root, const std::string& name);

// Where the shapes drawn by the mesh renderers on `root` and below land on the main camera's
// picture: the box round their projected vertices, in window pixels from the bottom left.
engine::ScreenRect ProjectedBox(const engine::SceneNode& root);

// The box round what the UI draws for `node` this frame (its text's glyphs, its fill), and with
// `withChildren` for everything below it too. Empty (min > max) when nothing is drawn.
engine::ScreenRect DrawnBox(const engine::Scene& scene, const engine::SceneNode& node,
                            bool withChildren = false);

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b);
bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer);

}  // namespace testing_support
