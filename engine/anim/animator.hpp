#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/humanoid_rig.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/signal.hpp"

namespace engine {

struct ProceduralClip;

// Plays procedural clips on a humanoid rig, switched by named triggers. An animator with no
// rig moves and turns its own node instead, on top of wherever other code puts it. While the
// rig's ragdoll is limp the animator leaves the bones to it.
class Animator : public SceneComponent {
public:
    // The history has room for a scene's triggers from the start, so firing one in play
    // allocates nothing.
    Animator() { history_.reserve(16); }

    Ref<HumanoidRig> rig;  // empty: the rig on this node, if there is one
    std::string defaultClip = "Idle";
    float speed = 1;
    // Called with every trigger fired, as it is fired (animation events).
    ResponseList<std::string> onTrigger;
    // Called with a clip's event when its time passes it (the knight's "Hit").
    ResponseList<std::string> onEvent;

    // Starts the clip of that name from its beginning; a clip played once returns to the
    // default clip when it ends. A name with no clip is still recorded, with a warning.
    void SetTrigger(std::string_view trigger);
    // Every trigger fired, oldest first; "" when none was.
    const std::vector<std::string>& triggerHistory() const { return history_; }
    const std::string& lastTrigger() const;
    const std::string& currentClip() const { return clipName_; }
    float clipTime() const { return clipTime_; }
    // The rig this animator drives, or null.
    HumanoidRig* humanoid() const;

    void OnStart() override;
    void OnFrame() override;

private:
    void Play(std::string_view clip);
    void Apply(const ProceduralClip& clip);
    void ApplyToRig(HumanoidRig& r, const ProceduralClip& clip);
    void ApplyToNode(const ProceduralClip& clip);

    std::vector<std::string> history_;
    std::string clipName_;
    float clipTime_ = 0;
    bool restCaptured_ = false;
    std::array<Quat, kHumanoidBoneCount> restRotation_{};
    Vec3 restHips_;
    // What the last pose added to an unrigged node, taken off again before the next one.
    Vec3 nodeOffset_;
    Quat nodeTurn_;
};

}  // namespace engine
