/*
 * Plays by looking and then moving: an update takes the pictures queued earlier, makes at most one
 * decision, and hands the input player its turn. A decision waits until the player is idle and the
 * pause set by the last move is over. What is on screen is judged by whether named nodes are
 * active, and the order of the checks in Decide settles which one wins. After an end panel is
 * tapped, nothing is decided until a main menu shows again. A new scene serial empties the node
 * and component handles, which are then found afresh.
 */
#include "game/tools/autoplay.hpp"

#include <algorithm>

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/ui/layout.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/generic_variable.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/rope_controller.hpp"
#include "game/gameplay/rope_length_controller.hpp"
#include "game/gameplay/touch_controller.hpp"
#include "game/gameplay/tower.hpp"

using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;

namespace {

// A person waits for the castle to settle before the next move.
constexpr float kAfterTap = 0.4f;
constexpr float kAfterStroke = 0.45f;
constexpr float kAfterJump = 1.0f;
constexpr float kStrokeTime = 0.2f;

// In the order of Autoplay::Seen.
constexpr std::array kSeenNames = {
    ScreenNames::MainMenu,  ScreenNames::TapToPlay,     ScreenNames::InGame,
    ScreenNames::Jump,      ScreenNames::LevelComplete, ScreenNames::Next,
    ScreenNames::LevelFail, ScreenNames::Retry,         ScreenNames::Daily};

// Fills the empty handles of `nodes` with the first node of each name, depth-first.
void FindNamed(SceneNode& node, std::array<engine::Ref<SceneNode>, kSeenNames.size()>& nodes) {
    // A node is tested before its children, so an ancestor wins over a descendant of the same
    // name. Activity is not looked at here, because a panel hidden now may be shown later.
    for (std::size_t i = 0; i < kSeenNames.size(); ++i)
        if (!nodes[i] && node.name == kSeenNames[i]) nodes[i] = node;
    for (int i = 0; i < node.childCount(); ++i)
        FindNamed(node.GetChild(i), nodes);
}

// What a look at one side of a section shows.
std::string SideTag(const SceneNode& section, Vec3 fromDirection) {
    // The ray starts 10 units out on the given side and runs 20 units back through the centre.
    // With Left it starts to the left and travels right. An empty tag means that nothing was hit.
    Vec3 centre = section.position() + Vec3{0, 0.05f, 0};
    engine::Ray ray{centre + fromDirection * 10, -fromDirection};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, 20)) return {};
    return hit.node() ? hit.node()->tag : std::string();
}

int CurrentLevel() {
    auto* level = engine::Assets::Find<IntVariable>(AssetNames::LevelNumber);
    return level ? level->Value() : 0;
}

}  // namespace

Autoplay::Autoplay(Options options) : options_(std::move(options)) {}

void Autoplay::Look() {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (!scene || scene->serial() == sceneSeen_) return;
    sceneSeen_ = scene->serial();
    // FindNamed fills only empty handles, so they must be cleared before the search.
    for (auto& node : nodes_)
        node = nullptr;
    for (int i = 0; i < scene->rootCount(); ++i)
        FindNamed(scene->GetRoot(i), nodes_);
    // Component searches only while its handle is empty; clearing these makes it search the new
    // scene.
    castle_ = nullptr;
    finale_ = nullptr;
    touch_ = nullptr;
}

SceneNode* Autoplay::Node(Seen seen) {
    return nodes_[static_cast<std::size_t>(seen)].get();
}

// A missing node counts as not shown, so a caller may dereference Node(seen) once this has
// returned true.
bool Autoplay::Shown(Seen seen) {
    SceneNode* node = Node(seen);
    return node && node->activeInHierarchy();
}

template <class T>
T* Autoplay::Component(engine::Ref<T>& found) {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (!found && scene) found = scene->FindFirstOfType<T>();
    return found.get();
}

void Autoplay::Update(float time, int width, int height, const Screenshot& screenshot) {
    // Draining the queue before Decide can change level_ or clear shotsTaken_ files each picture
    // under the level it was queued in.
    for (Moment m : pendingShots_)
        Shoot(m, screenshot);
    pendingShots_.clear();
    if (!finished_ && player_.idle() && time >= nextDecision_) {
        Look();
        Decide(time, width, height);
    }
    player_.Apply(time, height, {});
}

void Autoplay::Decide(float time, int width, int height) {
    // The end panel can stay up for some frames after the tap; without this guard the same level
    // would be counted again.
    if (awaitingNextLevel_) {
        // The next control reloads the scene; a new main menu means the level came up.
        if (!Shown(Seen::MainMenu)) return;
        awaitingNextLevel_ = false;
        shotsTaken_ = 0;
        finaleSeen_ = -1;
        // Completion is judged when the next menu is up, not at the tap. With levels = 2, the
        // first return compares 1 >= 2 and goes on to tap play in the same call; the second one
        // finishes. A retry arrives here with the count unchanged.
        if (completed_ >= options_.levels) {
            finished_ = true;
            return;
        }
    }
    if (Shown(Seen::LevelComplete) && Shown(Seen::Next)) {
        pendingShots_.push_back(Moment::Complete);
        ++completed_;
        awaitingNextLevel_ = true;
        Tap(time, *Node(Seen::Next), height);
        return;
    }
    if (Shown(Seen::LevelFail) && Shown(Seen::Retry)) {
        ++failed_;
        awaitingNextLevel_ = true;  // the same level comes up again
        Tap(time, *Node(Seen::Retry), height);
        return;
    }
    if (options_.daily && !dailyAsked_ && Shown(Seen::MainMenu) && Shown(Seen::Daily)) {
        // The menu's DAILY control reloads the scene with the daily tower and starts it.
        dailyAsked_ = true;
        level_ = "daily";
        pendingShots_.push_back(Moment::Menu);
        Tap(time, *Node(Seen::Daily), height);
        return;
    }
    if (Shown(Seen::MainMenu) && Shown(Seen::TapToPlay)) {
        level_ = std::to_string(CurrentLevel());
        pendingShots_.push_back(Moment::Menu);
        Tap(time, *Node(Seen::TapToPlay), height);
        return;
    }
    if (Shown(Seen::InGame)) DecideClimb(time, width, height);
}

void Autoplay::DecideClimb(float time, int width, int height) {
    Castle* castle = Component(castle_);
    RopeLengthController* finale = Component(finale_);
    if (!castle) return;
    // The picture is queued once the finale has been complete for more than 0.8 s. Later decisions
    // queue it again, and Shoot drops the repeats.
    if (finale && finale->isComplete) {
        if (finaleSeen_ < 0) finaleSeen_ = time;
        if (time - finaleSeen_ > 0.8f) pendingShots_.push_back(Moment::Finale);
        return;
    }
    const int index = castle->startIndex;
    const int sections = static_cast<int>(castle->towerParts.size());
    if (index == 2) pendingShots_.push_back(Moment::Climb);

    if (index < sections) {
        Tower& tower = *castle->towerParts[static_cast<std::size_t>(index)];
        if (tower.isRotating) return;
        SceneNode& section = tower.node();
        if (SideTag(section, Vec3::Back()) != Tags::Window) {
            // A right stroke brings the left side round to the front, a left stroke the right.
            TouchController* touch = Component(touch_);
            bool left = SideTag(section, Vec3::Left()) == Tags::Window;
            bool right = SideTag(section, Vec3::Right()) == Tags::Window;
            // A window on the left asks for a right stroke, one only on the right for a left
            // stroke. With neither, the window is not beside the front, so either way will do and
            // right is taken if allowed. If the chosen way is barred, no input is sent and the
            // next update looks again.
            bool strokeRight = left || (!right && touch && touch->canSwipeRight);
            if (touch && (strokeRight ? touch->canSwipeRight : touch->canSwipeLeft))
                Stroke(time, strokeRight, touch->minSwipeDistance, width, height);
            return;
        }
    }
    // Reached when a window faces the player, or when startIndex is past the last section and
    // nothing is left to turn.
    if (Shown(Seen::Jump)) {
        Tap(time, *Node(Seen::Jump), height);
        // Replaces the 0.4 s pause that Tap has just set, so it must come after the call.
        nextDecision_ = time + kAfterJump;
    }
}

void Autoplay::Tap(float time, const SceneNode& button, int height) {
    Vec2 centre = engine::UiLayout::ScreenRectOf(button).center();
    engine::ScriptCommand tap;
    tap.kind = engine::ScriptCommand::Kind::Tap;
    tap.time = time;
    // The command's y runs opposite to the rectangle's: in a window 800 high, a centre at y 200 is
    // tapped at 600.
    tap.from = tap.to = {centre.x, static_cast<float>(height) - centre.y};
    player_.Append(tap);
    nextDecision_ = time + kAfterTap;
}

void Autoplay::Stroke(float time, bool right, float minDistance, int width, int height) {
    engine::ScriptCommand stroke;
    stroke.kind = engine::ScriptCommand::Kind::Stroke;
    stroke.time = time;
    float y = static_cast<float>(height) * 0.45f;
    // Across 70 % of the window, or longer where that is no swipe (a narrow window), within it.
    const float w = static_cast<float>(width);
    // Width 1000 with a minimum of 300 gives 700, from x 150 to 850. Width 400 gives max(280, 330)
    // = 330, from 35 to 365. The 96 % cap keeps both ends inside the window.
    const float length = std::min(w * 0.96f, std::max(w * 0.7f, minDistance * 1.1f));
    const float start = (w - length) / 2, end = start + length;
    float from = right ? start : end;
    float to = right ? end : start;
    stroke.from = {from, y};
    stroke.to = {to, y};
    stroke.duration = kStrokeTime;
    player_.Append(stroke);
    nextDecision_ = time + kStrokeTime + kAfterStroke;
}

void Autoplay::Shoot(Moment moment, const Screenshot& screenshot) {
    // Finale is moment 2, so its bit is 4. The bit is set before the folder is checked, so a
    // moment is used up even when no picture is wanted.
    int bit = 1 << static_cast<int>(moment);
    if (shotsTaken_ & bit) return;
    shotsTaken_ |= bit;
    if (options_.screenshotDir.empty() || !screenshot) return;
    // Must stay in the order of Moment, whose value is the index.
    static const char* names[] = {"menu", "climb", "finale", "complete"};
    screenshot(options_.screenshotDir + "/level-" + level_ + "-" + names[static_cast<int>(moment)] +
               ".png");
}
