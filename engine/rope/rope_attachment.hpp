#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

namespace engine {

enum class AttachmentType {
    Static,   // the rope drives the body: it is placed at the rope's end every step
    Dynamic,  // the body is free and falls under gravity; the rope only holds it
};

// Joins the end of the Rope on this node to a body. Either way the body's weight hangs on the
// rope's end. Turning dynamic makes every ragdoll on the body go limp, hanging from where the rope
// holds it; static makes them follow their bones again.
class RopeAttachment : public SceneComponent {
public:
    Ref<SceneNode> target;  // the body
    Vec3 localPoint;        // where the rope holds the body, in the body's local space
    float bodyMass = 10;    // in rope particles

    AttachmentType attachmentType() const { return type_; }
    void SetAttachmentType(AttachmentType type);

    // The hold point in world space, and moving the body so that it lies at `world`.
    Vec3 BodyPoint() const;
    void PlaceBody(Vec3 world) const;

private:
    AttachmentType type_ = AttachmentType::Static;
};

}  // namespace engine
