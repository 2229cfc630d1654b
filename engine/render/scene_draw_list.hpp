#pragma once

#include <vector>

#include "engine/math/vec.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class Scene;
class Texture;
class ParticleEffect;

// One thing to draw this frame. The list is transient: its pointers are valid only while the
// frame is drawn.
struct DrawItem {
    enum class Kind { Mesh, Sprite, Particles };

    Kind kind = Kind::Mesh;
    int queue = 0;
    bool transparent = false;
    float distance = 0;  // of the node from the camera, for the draw order
    Mat4 model;          // the node's world placement
    MeshKind mesh = MeshKind::Box;
    Rgba color;
    const Texture* texture = nullptr;  // sprites; null for a plain one
    Vec2 size;
    bool faceCamera = true;
    const ParticleEffect* effect = nullptr;
};

// Everything the scene draws, in draw order: by render queue, opaque before transparent within
// a queue, opaque ones from near to far, transparent ones from far to near (by the distance of
// their node from the camera; equal ones in scene order). Only enabled renderers on active nodes
// take part.
void CollectDrawItems(const Scene& scene, Vec3 cameraPosition, std::vector<DrawItem>& out);

}  // namespace engine
