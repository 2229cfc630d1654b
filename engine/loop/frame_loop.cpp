#include "engine/loop/frame_loop.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/object/block_pool.hpp"
#include "engine/scene/destroy_queue.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/routine_scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

namespace {

// Routines of one kind that run at once in play (a few components share a routine's code).
constexpr std::size_t kRoutinesOfAKind = 4;

// Calls `phase` on every component that receives frames. Components enabled during the walk
// are called too once they have started; slots freed during it read null. The error guard sits
// around the whole walk, so the loop itself stays a plain loop; after an error the walk goes on
// with the next component.
template <class F>
void ForEachLive(std::vector<SceneComponent*>& list, const char* phaseName, F&& phase) {
    std::size_t i = 0;
    while (i < list.size()) {
        SceneComponent* current = nullptr;
        try {
            for (; i < list.size(); ++i) {
                current = list[i];
                if (current && current->isActiveAndEnabled()) phase(*current);
            }
        } catch (const std::exception& e) {
            LogCallbackError(current, phaseName, e);
            ++i;
        }
    }
}

// Marks the sound of a scene change for as long as it lasts, even if a builder throws.
class SceneChangeSound {
public:
    explicit SceneChangeSound(bool changing) : changing_(changing) {
        if (changing_) Audio::BeginSceneChange();
    }
    ~SceneChangeSound() {
        if (changing_) Audio::EndSceneChange();
    }
    SceneChangeSound(const SceneChangeSound&) = delete;
    SceneChangeSound& operator=(const SceneChangeSound&) = delete;

private:
    bool changing_;
};

}  // namespace

void FrameLoop::SetRenderer(std::function<void()> render) {
    render_ = std::move(render);
}

void FrameLoop::SetInputStage(std::function<void()> stage) {
    inputStage_ = std::move(stage);
}

// Starts may enable more components, started here too.
void FrameLoop::StartPending(Scene* scene) {
    if (!scene) return;
    auto& pending = scene->pendingStart_;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        SceneComponent* c = pending[i].get();
        if (!c || !c->isActiveAndEnabled() || c->started_) continue;
        c->started_ = true;
        Guarded(c, "OnStart", [&] { c->OnStart(); });
    }
    pending.clear();
}

void FrameLoop::RunFixedSteps() {
    Scene* scene = SceneManager::ActiveScene();
    Time::fixedAccumulator_ += Time::deltaTime_;
    // A small tolerance keeps steps from being lost to rounding of frame times.
    while (Time::fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime_ && Time::timeScale_ > 0) {
        Time::fixedAccumulator_ -= Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        if (scene)
            ForEachLive(scene->frameList_, "OnFixedStep", [](SceneComponent& c) {
                if (c.started_) c.OnFixedStep();
            });
        ++Time::fixedStepCount_;
        RoutineScheduler::ResumeFixed();
        Time::inFixedStep_ = false;
    }
}

void FrameLoop::Step(float unscaledDelta) {
    // Clock first: everything in this frame sees the same times.
    float unscaled = std::clamp(unscaledDelta, 0.0f, Time::kMaxDeltaTime);
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = unscaled;
    Time::deltaTime_ = unscaled * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += unscaled;

    // A load asked for last frame replaces the scene before anything of this frame runs. The old
    // scene's sounds fade out under the new one's, and what the new one starts fades in.
    Scene* scene = nullptr;
    {
        const bool loading = SceneManager::loadPending();
        SceneChangeSound change(loading);
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
        // The blocks of play's first tweens and routines are made here, not in the frames of play.
        if (loading) {
            Tweens::Prewarm();
            BlockPool::Prewarm(kRoutinesOfAKind);
        }

        // Pending starts come before any game code of the frame, the UI's button handlers
        // included: a handler may raise a signal that a new scene's component subscribes to in
        // its start.
        StartPending(scene);
    }

    // Input goes to the UI before the rest of game code reads it, so a press a button took is
    // known.
    if (inputStage_) {
        Guarded(nullptr, "input", inputStage_);
        // What the handlers enabled still starts in the frame in which it was enabled.
        StartPending(scene);
    }

    // Fixed steps before the frame step, so physics results are fresh for game code.
    RunFixedSteps();
    scene = SceneManager::ActiveScene();

    if (scene)
        ForEachLive(scene->frameList_, "OnFrame", [](SceneComponent& c) {
            if (c.started_) c.OnFrame();
        });

    // Routines after the frame step, as their waits are measured against this frame's time.
    if (Time::timeScale_ > 0) RoutineScheduler::ResumeTimed();
    Tweens::Step(Time::deltaTime_, unscaled);

    if (scene)
        ForEachLive(scene->frameList_, "OnLateFrame", [](SceneComponent& c) {
            if (c.started_) c.OnLateFrame();
        });

    // Sound once everything has moved, in step with the frame's real time.
    Guarded(nullptr, "audio", [unscaled] { Audio::Update(unscaled); });

    if (render_) Guarded(nullptr, "render", render_);

    // Destruction last, so every handle stayed valid for the whole frame.
    DestroyQueue::FlushDue();
    if (scene && scene->frameListHoles_) {
        scene->frameListHoles_ = false;
        auto& list = scene->frameList_;
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->frameSlot_ = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
    // Where there is no writer thread the frame's saves are written now; failed writes are
    // logged here, on the main thread.
    FileWriter::AfterFrame();
    Input::EndFrame();
}

void FrameLoop::Reset() {
    render_ = nullptr;
    inputStage_ = nullptr;
}

}  // namespace engine
