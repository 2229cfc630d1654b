/*
 * Makes one cylinder child per rope segment at start, then stretches each between its two drawn
 * particles late in every frame.
 */
#include "engine/rope/rope_renderer.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/rope/rope.hpp"
#include "engine/scene/node.hpp"

namespace engine {

void RopeRenderer::OnStart() {
    rope_ = node().GetComponent<Rope>();
    // The rope must have started already: its particle list is empty until then, and no segments
    // would be made.
    for (std::size_t i = 1; i < rope_->particles().size(); ++i) {
        SceneNode& segment = node().CreateChild("Rope segment");
        segment.AddComponent<MeshRenderer>(MeshKind::Cylinder, material.get());
        segments_.emplace_back(segment);
    }
}

void RopeRenderer::OnLateFrame() {
    const std::vector<Vec3>& points = rope_->particles();
    for (std::size_t i = 0; i < segments_.size() && i + 1 < points.size(); ++i) {
        SceneNode& segment = *segments_[i];
        Vec3 a = rope_->DrawnPosition(i), b = rope_->DrawnPosition(i + 1);
        Vec3 along = b - a;
        segment.SetPosition((a + b) * 0.5f);
        segment.SetRotation(Quat::FromToRotation(Vec3::Up(), along));
        // The cylinder is 2 long; the node's own scale is undone by the parent's.
        Vec3 parentScale = node().lossyScale();
        // Half the span, plus half the thickness so that neighbours overlap at bends: a 0.1 span
        // at 0.05 thickness gives 0.075, drawn 0.15 long.
        float length = along.Length() * 0.5f + thickness * 0.5f;
        segment.localScale = {thickness / parentScale.x, length / parentScale.y,
                              thickness / parentScale.z};
    }
}

}  // namespace engine
