#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/node.hpp"

class Castle;
class RopeLengthController;
class TouchController;

// Plays the game as a person would, only through input on the screen: it taps the play control,
// turns each section with strokes until a window faces the player, taps the jump button, and
// uses the end panel's next control, for a number of levels. It looks at the scene only to
// decide, the way a player looks at the screen.
class Autoplay {
public:
    struct Options {
        int levels = 1;
        std::string screenshotDir;  // empty: no screenshots
        bool daily = false;         // the first climb is the daily tower's
    };
    using Screenshot = std::function<void(const std::string& file)>;

    explicit Autoplay(Options options);

    // Decides and applies this frame's input; `time` is seconds since the run began.
    void Update(float time, int windowWidth, int windowHeight, const Screenshot& screenshot);
    // Every level asked for was completed and the next one has come up.
    bool finished() const { return finished_; }
    int levelsCompleted() const { return completed_; }
    int levelsFailed() const { return failed_; }

private:
    enum class Moment { Menu, Climb, Finale, Complete };
    // What the autoplay looks at, by the names the content gives the nodes.
    enum class Seen {
        MainMenu,
        TapToPlay,
        InGame,
        Jump,
        LevelComplete,
        Next,
        LevelFail,
        Retry,
        Daily
    };
    static constexpr std::size_t kSeen = 9;  // the names, in this order, are in autoplay.cpp
    // Finds the nodes it looks at once a scene: each load starts a new scene, whose nodes are
    // found again (the handles of the old one read empty).
    void Look();
    engine::SceneNode* Node(Seen seen);
    bool Shown(Seen seen);
    // The first of the climb's components of type T, kept once found.
    template <class T>
    T* Component(engine::Ref<T>& found);

    void Decide(float time, int width, int height);
    void DecideClimb(float time, int width, int height);
    void Tap(float time, const engine::SceneNode& button, int height);
    void Stroke(float time, bool right, float minDistance, int width, int height);
    void Shoot(Moment moment, const Screenshot& screenshot);

    Options options_;
    engine::InputScriptPlayer player_{engine::InputScript{}};
    float nextDecision_ = 0;
    int completed_ = 0;
    int failed_ = 0;
    bool finished_ = false;
    bool awaitingNextLevel_ = false;
    std::string level_;  // the level being played, as the menu showed it
    bool dailyAsked_ = false;
    int shotsTaken_ = 0;  // the moments of this level already captured, as bits
    float finaleSeen_ = -1;
    std::vector<Moment> pendingShots_;
    std::uint64_t sceneSeen_ = 0;  // the serial of the scene the handles were found in
    std::array<engine::Ref<engine::SceneNode>, kSeen> nodes_;
    engine::Ref<Castle> castle_;
    engine::Ref<RopeLengthController> finale_;
    engine::Ref<TouchController> touch_;
};
