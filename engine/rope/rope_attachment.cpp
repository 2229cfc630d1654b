/*
 * Moves a body so that its hold point meets a given world point, and switches its ragdolls between
 * limp and bone-driven.
 */
#include "engine/rope/rope_attachment.hpp"

#include <vector>

#include "engine/anim/ragdoll.hpp"

namespace engine {

void RopeAttachment::SetAttachmentType(AttachmentType type) {
    type_ = type;
    SceneNode* body = target.get();
    if (!body) return;
    std::vector<Ragdoll*> ragdolls;
    body->GetComponentsInChildren(ragdolls);
    for (Ragdoll* r : ragdolls)
        r->SetLimp(type == AttachmentType::Dynamic, BodyPoint());
}

Vec3 RopeAttachment::BodyPoint() const {
    return target->TransformPoint(localPoint);
}

void RopeAttachment::PlaceBody(Vec3 world) const {
    SceneNode& body = *target;
    // Shifts by the gap between the hold point and `world`, so the body is moved without being
    // turned.
    body.SetPosition(body.position() + (world - body.TransformPoint(localPoint)));
}

}  // namespace engine
