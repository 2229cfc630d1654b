#include "engine/rope/rope.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object/errors.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// The attachment that takes part in this step, or null.
const RopeAttachment* LiveAttachment(const SceneNode& node) {
    const RopeAttachment* a = node.GetComponent<RopeAttachment>();
    return a && a->isActiveAndEnabled() && a->target ? a : nullptr;
}

}  // namespace

float Rope::segmentLength() const {
    return particleCount > 1 ? restLength / static_cast<float>(particleCount - 1) : 0;
}

Vec3 Rope::AnchorPosition() const {
    const SceneNode* a = anchor.get();
    return (a ? *a : node()).position();
}

void Rope::ResetParticles() {
    if (particleCount < 2)
        throw ArgumentError("A rope on '" + node().name + "' needs at least 2 particles",
                            "particleCount");
    const Vec3 top = AnchorPosition();
    const float seg = segmentLength();
    positions_.resize(static_cast<std::size_t>(particleCount));
    for (std::size_t i = 0; i < positions_.size(); ++i)
        positions_[i] = top + Vec3::Down() * (seg * static_cast<float>(i));
    previous_ = positions_;
    drawOffset_ = {};
    bodyPointKnown_ = false;
    const RopeAttachment* a = LiveAttachment(node());
    if (a && a->attachmentType() == AttachmentType::Static) {
        a->PlaceBody(positions_.back());
        lastBodyPoint_ = positions_.back();
        bodyPointKnown_ = true;
    }
}

void Rope::OnFixedStep() {
    Simulate(Time::deltaTime());
}

void Rope::OnLateFrame() {
    if (positions_.empty()) return;
    // The holder moved since the last step: what is drawn goes with it, so the rope never stands
    // apart from the pulley. The simulation is left as it is.
    drawOffset_ = AnchorPosition() - positions_.front();
    const RopeAttachment* a = LiveAttachment(node());
    if (a && a->attachmentType() == AttachmentType::Static)
        a->PlaceBody(positions_.back() + drawOffset_);
}

Vec3 Rope::DrawnPosition(std::size_t i) const {
    const RopeAttachment* a = LiveAttachment(node());
    // A free body is where it fell, and so is the end that holds it.
    const bool heldFree = a && a->attachmentType() == AttachmentType::Dynamic;
    return positions_[i] + (heldFree && i + 1 == positions_.size() ? Vec3{} : drawOffset_);
}

void Rope::Simulate(float dt) {
    if (particleCount < 2) return;  // refused at start, with an error
    if (positions_.size() != static_cast<std::size_t>(particleCount)) ResetParticles();
    const RopeAttachment* a = LiveAttachment(node());
    Vec3& end = positions_.back();
    if (a && a->attachmentType() == AttachmentType::Dynamic) {
        // Whatever moved the free body since the last step moved the rope's end with it,
        // without giving it speed.
        const Vec3 moved = a->BodyPoint() - (bodyPointKnown_ ? lastBodyPoint_ : end);
        end += moved;
        previous_.back() += moved;
    }
    const Vec3 anchorBefore = positions_.front();
    positions_.front() = previous_.front() = AnchorPosition();
    drawOffset_ = {};
    const Vec3 anchorVelocity = dt > 0 ? (positions_.front() - anchorBefore) / dt : Vec3{};
    const Vec3 fall = gravity * (dt * dt);
    const float keep = 1 - Clamp01(damping);
    for (std::size_t i = 1; i < positions_.size(); ++i) {
        const Vec3 velocity = (positions_[i] - previous_[i]) * keep;
        previous_[i] = positions_[i];
        positions_[i] += velocity + fall;
    }
    HangBelowAnchor();
    if (a && dt > 0) {
        // The body is held by its own constraint; the light rope between only hangs from it.
        HoldBody(anchorVelocity, dt);
        const float stretched =
            Vec3::Distance(end, positions_.front()) / static_cast<float>(positions_.size() - 1);
        Solve(0, std::max(segmentLength(), stretched));
    } else {
        Solve(1, segmentLength());
    }
    if (a) {
        a->PlaceBody(positions_.back());
        lastBodyPoint_ = positions_.back();
        bodyPointKnown_ = true;
    }
}

void Rope::HoldBody(Vec3 anchorVelocity, float dt) {
    Vec3& end = positions_.back();
    Vec3& before = previous_.back();
    const Vec3 out = end - positions_.front();
    const float length = out.Length();
    // A spring of the stretch frequency moves this share of the stretch back each step; its rest
    // is shortened by what gravity stretches it, so the body hangs at the rope's length.
    const float w = 6.28318530718f * std::max(stretchFrequency, 0.0f) * dt;
    const float share = w > 0 ? w * w / (1 + w * w) : 1;
    const float rest =
        w > 0 ? std::max(restLength - gravity.Length() * dt * dt / share, 0.0f) : restLength;
    if (length < 1e-6f) return;
    if (length < minBodyDistance) {
        const Vec3 away = out * (1 / length);
        end = positions_.front() + away * minBodyDistance;
        const Vec3 velocity = (end - before) / dt;
        const float lag = Vec3::Dot(anchorVelocity, away) - Vec3::Dot(velocity, away);
        if (lag > 0) before = end - (velocity + away * lag) * dt;
        return;
    }
    if (length <= rest) return;
    const Vec3 up = out * (-1 / length);  // towards the anchor
    const float speedBefore = Vec3::Dot(end - before, up) / dt;
    end += up * ((length - rest) * share);
    const Vec3 velocity = (end - before) / dt;
    float speed = Vec3::Dot(velocity, up);
    const float anchorSpeed = Vec3::Dot(anchorVelocity, up);
    if (w > 0) speed += (anchorSpeed - speed) * Clamp01(2 * stretchDamping * w);
    speed = std::min(speed, std::max(speedBefore, anchorSpeed));
    before = end - (velocity + up * (speed - Vec3::Dot(velocity, up))) * dt;
}

void Rope::HangBelowAnchor() {
    const float g = gravity.Length();
    if (g <= 0) return;
    const Vec3 up = gravity * (-1 / g);
    const Vec3 top = positions_.front();
    for (std::size_t i = 1; i < positions_.size(); ++i) {
        const float above = Vec3::Dot(positions_[i] - top, up);
        if (above <= 0) continue;
        positions_[i] -= up * above;
        previous_[i] -= up * std::max(Vec3::Dot(previous_[i] - top, up), 0.0f);
    }
}

void Rope::Solve(float endInverseMass, float seg) {
    const std::size_t n = positions_.size();
    auto inverseMass = [&](std::size_t i) {
        return i == 0 ? 0.0f : (i == n - 1 ? endInverseMass : 1.0f);
    };
    for (int k = 0; k < iterations; ++k) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Vec3 d = positions_[i + 1] - positions_[i];
            const float len = d.Length();
            const float wa = inverseMass(i);
            const float wb = inverseMass(i + 1);
            if (len <= seg || wa + wb == 0) continue;
            const Vec3 correction = d * ((len - seg) / (len * (wa + wb)));
            positions_[i] += correction * wa;
            positions_[i + 1] -= correction * wb;
        }
    }
    // Tethers: however few the iterations, no particle ends up further from the anchor than its
    // share of the rope allows. A held end has its own.
    const Vec3 top = positions_.front();
    const std::size_t tethered = endInverseMass > 0 ? n : n - 1;
    for (std::size_t i = 1; i < tethered; ++i) {
        const Vec3 d = positions_[i] - top;
        const float reach = seg * static_cast<float>(i);
        const float len = d.Length();
        if (len > reach) positions_[i] = top + d * (reach / len);
    }
}

}  // namespace engine
