#include "game/tools/autoplay.hpp"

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

SceneNode* FindNode(SceneNode& node, const std::string& name) {
    if (node.name == name) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (SceneNode* found = FindNode(node.GetChild(i), name)) return found;
    return nullptr;
}

SceneNode* Find(const std::string& name) {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (!scene) return nullptr;
    for (int i = 0; i < scene->rootCount(); ++i)
        if (SceneNode* found = FindNode(scene->GetRoot(i), name)) return found;
    return nullptr;
}

bool Shown(const std::string& name) {
    SceneNode* node = Find(name);
    return node && node->activeInHierarchy();
}

// What a look at one side of a section shows.
std::string SideTag(const SceneNode& section, Vec3 fromDirection) {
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

void Autoplay::Update(float time, int width, int height, const Screenshot& screenshot) {
    for (Moment m : pendingShots_)
        Shoot(m, screenshot);
    pendingShots_.clear();
    if (!finished_ && player_.idle() && time >= nextDecision_) Decide(time, width, height);
    player_.Apply(time, height, {});
}

void Autoplay::Decide(float time, int width, int height) {
    if (awaitingNextLevel_) {
        // The next control reloads the scene; a new main menu means the level came up.
        if (!Shown("Main menu")) return;
        awaitingNextLevel_ = false;
        shotsTaken_ = 0;
        finaleSeen_ = -1;
        if (completed_ >= options_.levels) {
            finished_ = true;
            return;
        }
    }
    if (Shown("Level complete") && Shown("NEXT")) {
        pendingShots_.push_back(Moment::Complete);
        ++completed_;
        awaitingNextLevel_ = true;
        Tap(time, *Find("NEXT"), height);
        return;
    }
    if (Shown("Level fail") && Shown("RETRY")) {
        ++failed_;
        awaitingNextLevel_ = true;  // the same level comes up again
        Tap(time, *Find("RETRY"), height);
        return;
    }
    if (options_.daily && !dailyAsked_ && Shown("Main menu") && Shown("Daily")) {
        // The menu's DAILY control reloads the scene with the daily tower and starts it.
        dailyAsked_ = true;
        level_ = "daily";
        pendingShots_.push_back(Moment::Menu);
        Tap(time, *Find("Daily"), height);
        return;
    }
    if (Shown("Main menu") && Shown("Tap to play")) {
        level_ = std::to_string(CurrentLevel());
        pendingShots_.push_back(Moment::Menu);
        Tap(time, *Find("Tap to play"), height);
        return;
    }
    if (Shown("In game")) DecideClimb(time, width, height);
}

void Autoplay::DecideClimb(float time, int width, int height) {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    Castle* castle = scene ? scene->FindFirstOfType<Castle>() : nullptr;
    RopeLengthController* finale = scene ? scene->FindFirstOfType<RopeLengthController>() : nullptr;
    if (!castle) return;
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
            auto* touch = scene->FindFirstOfType<TouchController>();
            bool left = SideTag(section, Vec3::Left()) == Tags::Window;
            bool right = SideTag(section, Vec3::Right()) == Tags::Window;
            bool strokeRight = left || (!right && touch && touch->canSwipeRight);
            if (touch && (strokeRight ? touch->canSwipeRight : touch->canSwipeLeft))
                Stroke(time, strokeRight, width, height);
            return;
        }
    }
    if (Shown("Jump")) {
        Tap(time, *Find("Jump"), height);
        nextDecision_ = time + kAfterJump;
    }
}

void Autoplay::Tap(float time, const SceneNode& button, int height) {
    Vec2 centre = engine::UiLayout::ScreenRectOf(button).center();
    engine::ScriptCommand tap;
    tap.kind = engine::ScriptCommand::Kind::Tap;
    tap.time = time;
    tap.from = tap.to = {centre.x, static_cast<float>(height) - centre.y};
    player_.Append(tap);
    nextDecision_ = time + kAfterTap;
}

void Autoplay::Stroke(float time, bool right, int width, int height) {
    engine::ScriptCommand stroke;
    stroke.kind = engine::ScriptCommand::Kind::Stroke;
    stroke.time = time;
    float y = static_cast<float>(height) * 0.45f;
    float from = static_cast<float>(width) * (right ? 0.15f : 0.85f);
    float to = static_cast<float>(width) * (right ? 0.85f : 0.15f);
    stroke.from = {from, y};
    stroke.to = {to, y};
    stroke.duration = kStrokeTime;
    player_.Append(stroke);
    nextDecision_ = time + kStrokeTime + kAfterStroke;
}

void Autoplay::Shoot(Moment moment, const Screenshot& screenshot) {
    int bit = 1 << static_cast<int>(moment);
    if (shotsTaken_ & bit) return;
    shotsTaken_ |= bit;
    if (options_.screenshotDir.empty() || !screenshot) return;
    static const char* names[] = {"menu", "climb", "finale", "complete"};
    screenshot(options_.screenshotDir + "/level-" + level_ + "-" + names[static_cast<int>(moment)] +
               ".png");
}
