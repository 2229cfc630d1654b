#pragma once

#include <string>

#include "engine/math/quat.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/node.hpp"

namespace engine {
class Material;
}
class BlobShadow;

// Small helpers the scene builders share to place primitive shapes.
namespace scene_kit {

// A named material from the process-wide assets, made on first use with `color`.
engine::Material& SharedMaterial(const std::string& name, engine::Rgba color);

// A child node drawn as `mesh` with `material`, at a local position, rotation and scale.
engine::SceneNode& Shape(engine::SceneNode& parent, const std::string& name, engine::MeshKind mesh,
                         engine::Material& material, engine::Vec3 position,
                         engine::Vec3 scale = engine::Vec3::One(),
                         engine::Vec3 eulerDegrees = engine::Vec3::Zero());

// A soft shadow `size` across on a child of `parent` at `position`, lying flat there until it is
// given a caster to follow.
BlobShadow& Shadow(engine::SceneNode& parent, engine::Vec3 position, float size);

}  // namespace scene_kit
