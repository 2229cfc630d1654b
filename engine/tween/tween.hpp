#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class SceneNode;

enum class Ease { OutQuad, Linear, InQuad, InOutQuad };
float Evaluate(Ease ease, float t);

namespace detail {
struct TweenData;
// A list with room for the tweens play runs at once, made before play starts.
std::vector<std::shared_ptr<TweenData>> ReservedTweenList();
}  // namespace detail

// A handle to a running tween or sequence. Cheap to copy; an empty handle does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenData> data) : data_(std::move(data)) {}

    Tween& OnComplete(std::function<void()> callback);
    // A callback that runs only while `owner` lives, so it can keep a plain pointer to it (a
    // small callback is held without an allocation of its own).
    Tween& OnComplete(Object& owner, std::function<void()> callback);
    Tween& SetEase(Ease ease);
    // Kept after completion (so it can be restarted) instead of discarded.
    Tween& SetAutoKill(bool autoKill);
    // Runs on unscaled time: it goes on while the time scale is 0.
    Tween& SetUnscaled(bool unscaled);
    // Sequences only: adds a step that starts when the previous one ends.
    Tween& Append(const Tween& step);

    // Rewinds to the values it started from and plays again.
    void Restart();
    void Kill();
    bool active() const;    // still known to the tween service
    bool complete() const;  // reached its end

    const std::shared_ptr<detail::TweenData>& data() const { return data_; }

private:
    std::shared_ptr<detail::TweenData> data_;
};

// The tween service, stepped once per frame after routines.
class Tweens {
public:
    static Tween MoveX(SceneNode& node, float worldX, float duration);
    static Tween MoveY(SceneNode& node, float worldY, float duration);
    // Local rotation to the given Euler angles, the shortest way.
    static Tween LocalRotate(SceneNode& node, Vec3 eulerDegrees, float duration);
    static Tween Scale(SceneNode& node, float uniformScale, float duration);
    static Tween Sequence();

    static void Step(float scaledDelta, float unscaledDelta);
    // Fills the block pool with as many tweens' blocks as the running list has room for.
    static void Prewarm();
    static std::size_t ActiveCount();
    static void Reset();

private:
    static Tween Add(std::shared_ptr<detail::TweenData> data);
    static inline std::vector<std::shared_ptr<detail::TweenData>> active_ =
        detail::ReservedTweenList();
    static inline std::vector<std::shared_ptr<detail::TweenData>> scratch_ =
        detail::ReservedTweenList();
};

namespace detail {
enum class TweenKind { MoveX, MoveY, LocalRotation, Scale, Sequence };

struct TweenData {
    TweenKind kind;
    Ref<SceneNode> target;
    float duration = 0;
    float from = 0, to = 0;
    Quat rotTo;
    SlerpArc arc;  // from the start rotation to rotTo
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool autoKill = true;
    bool started = false;  // start values captured
    bool complete = false;
    bool killed = false;
    bool inSequence = false;
    float elapsed = 0;
    std::uint64_t createdFrame = 0;
    // Shared, so a completion keeps the callback alive while it runs (it may set a new one)
    // without copying it.
    std::shared_ptr<const std::function<void()>> onComplete;
    Ref<Object> callbackOwner;
    bool ownedCallback = false;  // the callback runs only while callbackOwner lives
    std::vector<std::shared_ptr<TweenData>> steps;
    std::size_t current = 0;
};
}  // namespace detail

}  // namespace engine
