/*
 * Animates scene nodes over time. The factory methods build a shared TweenData and put it in the
 * active list, and the returned Tween edits that same data through its pointer. Step then walks
 * the list once per call: Advance captures the start value on first use, applies the eased value,
 * and runs the callback at the end. Sequences sit in the same list and advance their steps
 * themselves. Killing or appending a tween only sets a flag, and the next Step drops it from the
 * list.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>

#include "engine/object/block_pool.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

namespace engine {

using detail::TweenData;
using detail::TweenKind;

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Both halves meet at 0.5: t = 0.25 gives 0.125, t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

namespace {

// Tweens running at once that play needs no allocation for.
constexpr std::size_t kRoom = 64;

}  // namespace

namespace detail {

std::vector<std::shared_ptr<TweenData>> ReservedTweenList() {
    std::vector<std::shared_ptr<TweenData>> list;
    list.reserve(kRoom);
    return list;
}

}  // namespace detail

namespace {

// Runs at the first advance, not at creation, so a sequence step starts from wherever the steps
// before it left the node.
void Capture(TweenData& d) {
    SceneNode& n = *d.target;
    switch (d.kind) {
        case TweenKind::MoveX:
            d.from = n.position().x;
            break;
        case TweenKind::MoveY:
            d.from = n.position().y;
            break;
        case TweenKind::LocalRotation:
            d.arc = SlerpArc(n.localRotation, d.rotTo);
            break;
        case TweenKind::Scale:
            d.from = n.localScale.x;
            break;
        case TweenKind::Sequence:
            break;
    }
    d.started = true;
}

void Apply(TweenData& d, float eased) {
    SceneNode& n = *d.target;
    switch (d.kind) {
        case TweenKind::MoveX: {
            // Reads the position afresh and changes one axis, so a MoveX and a MoveY can run on
            // the same node together.
            Vec3 p = n.position();
            p.x = Lerp(d.from, d.to, eased);
            n.SetPosition(p);
            break;
        }
        case TweenKind::MoveY: {
            Vec3 p = n.position();
            p.y = Lerp(d.from, d.to, eased);
            n.SetPosition(p);
            break;
        }
        case TweenKind::LocalRotation:
            // The end is set exactly, without rounding from the arc.
            n.localRotation = eased >= 1 ? d.rotTo : d.arc.At(eased);
            break;
        case TweenKind::Scale: {
            float s = Lerp(d.from, d.to, eased);
            n.localScale = {s, s, s};
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

void Finish(TweenData& d) {
    // Set before the callback runs: a callback that restarts its tween clears it again, and Step
    // then keeps the tween even with autoKill on.
    d.complete = true;
    if (!d.onComplete || (d.ownedCallback && !d.callbackOwner)) return;
    std::shared_ptr<const std::function<void()>> callback = d.onComplete;
    Guarded(nullptr, "tween callback", *callback);
}

bool TargetGone(const TweenData& d) {
    if (d.kind != TweenKind::Sequence) return d.target.empty();
    // Only the current and later steps count. One lost target among them ends the whole sequence,
    // without its callback.
    return std::any_of(d.steps.begin() + static_cast<std::ptrdiff_t>(d.current), d.steps.end(),
                       [](const auto& s) { return TargetGone(*s); });
}

// Advances by dt; returns the time left over once the tween has completed.
float Advance(TweenData& d, float dt) {
    // A step that had already completed uses up no time.
    if (d.complete) return dt;
    if (d.kind == TweenKind::Sequence) {
        while (d.current < d.steps.size()) {
            TweenData& step = *d.steps[d.current];
            // Time left by one step flows into the next, so a sequence does not drift by frame
            // lengths: with a first step of 0.5 s and dt 0.75, the second step starts with 0.25.
            dt = Advance(step, dt);
            if (!step.complete) return 0;
            ++d.current;
        }
        Finish(d);
        return dt;
    }
    if (!d.started) Capture(d);
    d.elapsed += dt;
    // A duration of 0 or less jumps straight to the end, which also avoids dividing by zero. Such
    // a tween passes on all of dt.
    float t = d.duration <= 0 ? 1 : std::min(d.elapsed / d.duration, 1.0f);
    Apply(d, Evaluate(d.ease, t));
    if (t < 1) return 0;
    float left = d.duration <= 0 ? dt : d.elapsed - d.duration;
    Finish(d);
    return left;
}

void Rewind(TweenData& d) {
    if (d.kind == TweenKind::Sequence) {
        // Last step first, so the earliest start value is written last. For a node moved 0 to 5,
        // then 5 to 9, this restores 5 and then 0; forward order would leave it at 5.
        for (auto it = d.steps.rbegin(); it != d.steps.rend(); ++it)
            Rewind(**it);
        d.current = 0;
    } else {
        // A tween that never started has no start value to restore. The started flag stays set, so
        // a replay reuses the captured value instead of capturing again.
        if (d.started && d.target) Apply(d, 0);
        d.elapsed = 0;
    }
    d.complete = false;
}

std::shared_ptr<TweenData> Make(TweenKind kind, SceneNode* node, float duration) {
    auto d = std::allocate_shared<TweenData>(PoolAllocator<TweenData>());
    d->kind = kind;
    d->target = Ref<SceneNode>(node);
    d->duration = duration;
    d->createdFrame = Time::frameCount();
    return d;
}

std::shared_ptr<const std::function<void()>> MakeCallback(std::function<void()> callback) {
    return std::allocate_shared<const std::function<void()>>(PoolAllocator<std::function<void()>>(),
                                                             std::move(callback));
}

}  // namespace

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (!data_) return *this;
    data_->onComplete = callback ? MakeCallback(std::move(callback)) : nullptr;
    // Drops any earlier owner, so the new callback runs unconditionally. The overload with an
    // owner must therefore call this one first and set its owner afterwards.
    data_->callbackOwner = nullptr;
    data_->ownedCallback = false;
    return *this;
}

Tween& Tween::OnComplete(Object& owner, std::function<void()> callback) {
    OnComplete(std::move(callback));
    if (data_) {
        data_->callbackOwner = Ref<Object>(&owner);
        data_->ownedCallback = true;
    }
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (data_) data_->ease = ease;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (data_) data_->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (data_) data_->unscaled = unscaled;
    return *this;
}
Tween& Tween::Append(const Tween& step) {
    if (!data_ || !step.data_ || data_->kind != TweenKind::Sequence) return *this;
    // Makes Step drop the tween from the active list; otherwise it would be advanced twice, by the
    // list and by the sequence.
    step.data_->inSequence = true;
    data_->steps.push_back(step.data_);
    return *this;
}

void Tween::Restart() {
    // A killed tween stays dead, and a step is rewound only through its sequence.
    if (!data_ || data_->killed || data_->inSequence) return;
    Rewind(*data_);
    // Counts as newly made, so the replay starts moving in a later frame.
    data_->createdFrame = Time::frameCount();
}

void Tween::Kill() {
    if (data_) data_->killed = true;
}
bool Tween::active() const {
    // A completed tween stays active while autoKill is off, since it can still be restarted.
    return data_ && !data_->killed && !(data_->complete && data_->autoKill);
}
bool Tween::complete() const {
    return data_ && data_->complete;
}

Tween Tweens::Add(std::shared_ptr<TweenData> data) {
    active_.push_back(data);
    return Tween(std::move(data));
}

Tween Tweens::MoveX(SceneNode& node, float worldX, float duration) {
    auto d = Make(TweenKind::MoveX, &node, duration);
    d->to = worldX;
    return Add(std::move(d));
}
Tween Tweens::MoveY(SceneNode& node, float worldY, float duration) {
    auto d = Make(TweenKind::MoveY, &node, duration);
    d->to = worldY;
    return Add(std::move(d));
}
Tween Tweens::LocalRotate(SceneNode& node, Vec3 euler, float duration) {
    auto d = Make(TweenKind::LocalRotation, &node, duration);
    d->rotTo = Quat::Euler(euler);
    return Add(std::move(d));
}
Tween Tweens::Scale(SceneNode& node, float uniformScale, float duration) {
    auto d = Make(TweenKind::Scale, &node, duration);
    d->to = uniformScale;
    return Add(std::move(d));
}
// Has no target or duration of its own. Without steps it completes at its first advance.
Tween Tweens::Sequence() {
    return Add(Make(TweenKind::Sequence, nullptr, 0));
}

void Tweens::Step(float scaledDelta, float unscaledDelta) {
    if (active_.empty()) return;
    scratch_.clear();
    // Callbacks may create tweens while the loop runs; those go into active_, leaving the list
    // being walked untouched. Swapping also keeps the reserved room of both lists.
    std::swap(active_, scratch_);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        // Held locally, so the tween outlives a callback that empties the lists through Reset.
        std::shared_ptr<TweenData> d = std::move(scratch_[i]);
        if (d->killed || d->inSequence || TargetGone(*d)) continue;
        // A tween made this frame starts moving in the next one.
        if (!d->complete && d->createdFrame != Time::frameCount())
            Advance(*d, d->unscaled ? unscaledDelta : scaledDelta);
        if (d->complete && d->autoKill) continue;
        active_.push_back(std::move(d));
    }
    scratch_.clear();
}

void Tweens::Prewarm() {
    // Made and dropped at once: their blocks wait in the pool for play's tweens.
    std::vector<std::shared_ptr<TweenData>> made;
    made.reserve(kRoom);
    // All are held until the loop ends, so each pass needs fresh blocks instead of reusing the
    // last ones. The empty callback is there to fill the pool with callback blocks too.
    for (std::size_t i = 0; i < kRoom; ++i) {
        made.push_back(Make(TweenKind::Sequence, nullptr, 0));
        made.back()->onComplete = MakeCallback([] {});
    }
}

std::size_t Tweens::ActiveCount() {
    // Includes tweens killed or appended since the last Step.
    return active_.size();
}

void Tweens::Reset() {
    active_.clear();
    scratch_.clear();
}

}  // namespace engine
