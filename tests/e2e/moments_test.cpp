#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/anim/animator.hpp"
#include "engine/device/screen.hpp"
#include "engine/device/vibration.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/generic_variable.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/knight.hpp"
#include "game/gameplay/rope_controller.hpp"
#include "game/gameplay/tower.hpp"
#include "game/save/save_keys.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/offscreen_gl.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/sound_probe.hpp"
#include "tests/support/test_world.hpp"

using engine::Image;
using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;
using testing_support::Rms;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMusicPresent = 0.002f;  // -54 dBFS: the music, even where it is quietest
constexpr float kHeardOver = 3;          // dB over the quietest music just before

// A rectangle of the 720 x 1280 frame, from the top-left corner.
struct Area {
    int left, top, right, bottom;
};

// Pixels in `area` that differ clearly between two frames.
int Changed(const Image& a, const Image& b, Area area) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, kHeight); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, kWidth); ++x) {
            const engine::Pixel p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 40) ++count;
        }
    return count;
}

// The quietest 100 ms of the second and a half before `t`: the music with nothing over it.
float QuietBefore(const std::vector<std::int16_t>& stereo, float t) {
    float quietest = 1;
    for (float from = std::max(0.0f, t - 1.5f); from + 0.1f <= t - 0.02f; from += 0.02f)
        quietest = std::min(quietest, Rms(stereo, from, from + 0.1f));
    return quietest;
}

const SceneNode* FindNode(const SceneNode& node, const std::string& name) {
    if (node.name == name && node.activeInHierarchy()) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (const SceneNode* found = FindNode(node.GetChild(i), name)) return found;
    return nullptr;
}

// One moment of the climb and what a player gets of it: the pixels that change where it
// happens, the rise of the mix over the music in the 100 ms after its sound, and the motor's
// runs while it lasted.
struct Moment {
    std::string name;
    Area where;
    Image before, after;
    std::optional<float> heardAt;  // unscaled time of its sound; none: it has no sound of its own
    std::vector<int> felt;         // what the motor should run, in milliseconds
    std::vector<int> motorRan;
    int minChanged = 300;
};

class MomentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(gl_.Open("moments", kWidth, kHeight, error)) << error;
        renderer_ = gl_.renderer();
    }
    static void TearDownTestSuite() {
        renderer_ = nullptr;
        gl_.Close();
    }
    void SetUp() override {
        ASSERT_TRUE(renderer_);
        engine::Graphics::SetDevice(renderer_);
        engine::Screen::SetSize(kWidth, kHeight);
        ASSERT_TRUE(engine::UiSystem::LoadFont());
        renderer_->SetUiSource([this] {
            engine::UiSystem::Build(uiList_);
            return engine::gl::UiFrame{&uiList_, engine::UiSystem::fontAtlas()};
        });
        engine::Vibration::SetMotor([this](int ms) { runs_.push_back(ms); });
    }
    void TearDown() override {
        engine::Vibration::SetMotor({});
        if (renderer_) renderer_->SetUiSource({});
    }

    void Start(int level) {
        RegisterGameScene(testing_support::ShippedLevels());
        SaveLoad::Save(SaveKeys::_level.Key, level);
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        world.Step(3);
    }
    // The frame a 720 x 1280 phone shows now.
    Image Frame() {
        auto image = engine::Graphics::RenderFrame(kWidth, kHeight, false);
        EXPECT_TRUE(image);
        return image ? *image : Image(kWidth, kHeight);
    }
    // The named node where it is shown now, or null.
    const SceneNode* Shown(const std::string& name) const {
        const engine::Scene& scene = world.scene();
        for (int i = 0; i < scene.rootCount(); ++i)
            if (const SceneNode* found = FindNode(scene.GetRoot(i), name)) return found;
        return nullptr;
    }
    const SceneNode& Named(const std::string& name) const {
        const SceneNode* node = Shown(name);
        if (!node) throw std::runtime_error(name + " is not on the screen");
        return *node;
    }
    // The script point (top-left origin) at the middle of the named control.
    Vec2 At(const std::string& name) const {
        const Vec2 c = engine::UiLayout::ScreenRectOf(Named(name)).center();
        return {c.x, static_cast<float>(kHeight) - c.y};
    }
    Area Around(const std::string& control) const {
        const engine::ScreenRect r = engine::UiLayout::ScreenRectOf(Named(control));
        return {static_cast<int>(r.min.x), kHeight - static_cast<int>(r.max.y),
                static_cast<int>(r.max.x), kHeight - static_cast<int>(r.min.y)};
    }
    // The square `half` pixels each way around where a world point is seen.
    static Area Around(Vec3 world, int half) {
        const Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(p.x), y = kHeight - static_cast<int>(p.y);
        return {x - half, y - half, x + half, y + half};
    }
    Area AroundFreeSection() const {
        const Castle& castle = *world.scene().FindFirstOfType<Castle>();
        const Tower& free = *castle.towerParts[static_cast<std::size_t>(castle.startIndex)];
        return Around(free.node().position(), 150);
    }
    Area AroundPlayer() const { return Around(Named("Player").position() + Vec3{0, 0.6f, 0}, 110); }

    void Play(const std::string& text, const std::function<void(float)>& during = {}) {
        world.Play(text, during);
    }
    void Tap(const std::string& control) {
        const Vec2 p = At(control);
        std::ostringstream line;
        line << "0 tap " << p.x << " " << p.y << "\n";
        Play(line.str());
    }
    // A stroke across the castle, `dx` pixels to the side, in `seconds`.
    void Stroke(float dx, float seconds, const std::function<void(float)>& during = {}) {
        std::ostringstream line;
        line << "0 stroke " << 360 - dx / 2 << " 560 " << 360 + dx / 2 << " 560 " << seconds
             << "\n";
        Play(line.str(), during);
    }
    static float Now() { return engine::Time::unscaledTime(); }
    // Steps until `done` holds, for at most `seconds`; the time it came, or -1.
    float StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return Now();
            world.Step();
        }
        return done() ? Now() : -1;
    }
    bool JumpShown() const { return Shown("Jump") != nullptr; }
    static bool InState(GameState s) {
        auto* state = engine::Assets::Find<GameStateVariable>(AssetNames::GameState);
        return state && state->Value() == s;
    }

    // A moment begins: the frame before it, and the motor's runs from now.
    Moment& Begin(const std::string& name, Area where) {
        Moment& m = moments_.emplace_back();
        m.name = name;
        m.where = where;
        m.before = Frame();
        runsAtBegin_ = runs_.size();
        return m;
    }
    // ... and ends: the frame after it, and what the motor ran meanwhile.
    void End() {
        Moment& m = moments_.back();
        if (m.after.empty()) m.after = Frame();
        m.motorRan.assign(runs_.begin() + static_cast<std::ptrdiff_t>(runsAtBegin_), runs_.end());
    }

    // Every moment's channels, against the mix that was heard.
    void Check() {
        const std::vector<std::int16_t>& mix = out.sink.samples;
        for (const Moment& m : moments_) {
            SCOPED_TRACE(m.name);
            EXPECT_GE(Changed(m.before, m.after, m.where), m.minChanged) << "seen";
            if (m.heardAt) {
                const float quiet = QuietBefore(mix, *m.heardAt);
                EXPECT_GT(quiet, kMusicPresent) << "the music plays under it";
                const float over = 20 * std::log10(Rms(mix, *m.heardAt, *m.heardAt + 0.1f) / quiet);
                EXPECT_GT(over, kHeardOver) << "heard: " << over << " dB over the music in 100 ms";
            }
            EXPECT_EQ(m.motorRan, m.felt) << "felt";
        }
    }

    testing_support::TestWorld world{kFrame};
    testing_support::Loopback out;
    std::deque<Moment> moments_;  // a moment stays where it is while later ones are added
    std::vector<int> runs_;
    std::size_t runsAtBegin_ = 0;
    engine::UiDrawList uiList_;
    static inline testing_support::OffscreenGl gl_;
    static inline engine::gl::GlRenderer* renderer_ = nullptr;
};

TEST_F(MomentsTest, EveryMomentOfTheTutorialLevelIsSeenHeardAndFelt) {
    Start(1);
    world.StepFor(1.5f);  // the menu, with its music
    Begin("tap to play", Around("Tap to play")).heardAt = Now();
    Tap("Tap to play");
    world.StepFor(0.1f);
    End();
    world.StepFor(2.7f);  // the camera's intro flight

    // Held short of the swipe distance, the section leans; let go, it springs back.
    Moment& shortStroke = Begin("a stroke too short", AroundFreeSection());
    Stroke(250, 0.4f, [&](float t) {
        if (t > 0.3f && shortStroke.after.empty()) shortStroke.after = Frame();
    });
    End();
    world.StepFor(0.5f);
    EXPECT_LT(Changed(shortStroke.before, Frame(), shortStroke.where), 100)
        << "the section is back where it was";

    Moment& swipe = Begin("a swipe taken", AroundFreeSection());
    swipe.heardAt = Now() + 0.2f;  // judged as the finger lifts
    swipe.felt = {engine::Vibration::kTickMilliseconds};
    Stroke(520, 0.2f);
    world.StepFor(0.05f);
    End();

    const Image midTurn = moments_.back().after;
    Begin("a turn's end", AroundFreeSection()).before = midTurn;
    world.StepFor(0.25f);
    End();

    Begin("a jump", AroundPlayer()).heardAt = Now();
    Tap("Jump");
    world.StepFor(0.3f);
    End();

    // The tutorial's second lesson, then two jumps to the dome.
    world.StepFor(0.8f);
    Stroke(-520, 0.2f);
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(StepUntil([&] { return JumpShown(); }, 3), 0);
        Tap("Jump");
    }
    Moment& win = Begin("the win", AroundPlayer());
    win.felt = {engine::Vibration::kPulseMilliseconds};
    const float won = StepUntil([] { return InState(GameState::LevelComplete); }, 5);
    ASSERT_GT(won, 0);
    win.heardAt = won;
    world.StepFor(0.3f);
    End();

    ASSERT_GT(StepUntil([&] { return Shown("NEXT") != nullptr; }, 5), 0);
    Begin("a reload", {0, 0, kWidth, kHeight});
    Tap("NEXT");
    const float reloaded = Now();
    world.StepFor(0.5f);
    End();
    EXPECT_GT(Rms(out.sink.samples, reloaded + 0.2f, reloaded + 0.5f), kMusicPresent)
        << "the music plays on over a reload";
    Check();
}

// A shipped level past the tutorial whose first free section shows a blank wall as it starts,
// turns to a window, and whose next section turns to a knight; the left swipes to each.
struct FallsPlan {
    int level = 0;
    int toWindow = 0, toKnight = 0;
};
FallsPlan PlanFalls() {
    const LevelsFile levels = testing_support::ShippedLevels();
    for (std::size_t l = 1; l < levels.levels.size(); ++l) {
        const auto& s = levels.levels[l].sections;
        if (s.size() < 3 || testing_support::LeftTurnsTo(s[1], Face::Wall) != 0) continue;
        const int window = testing_support::LeftTurnsTo(s[1], Face::Window);
        const int knight = testing_support::LeftTurnsTo(s[2], Face::Knight);
        if (window >= 0 && knight >= 0) return {static_cast<int>(l) + 1, window, knight};
    }
    return {};
}

TEST_F(MomentsTest, AWallFallARetryAWindowAndAKnightsStrikeAreSeenHeardAndFelt) {
    const FallsPlan plan = PlanFalls();
    ASSERT_NE(plan.level, 0) << "no shipped level has a wall, a window and then a knight";
    auto turnLeft = [&](int times) {
        for (int i = 0; i < times; ++i) {
            Stroke(-520, 0.2f);
            world.StepFor(0.25f);
        }
    };
    Start(plan.level);
    world.StepFor(1.5f);
    Tap("Tap to play");
    world.StepFor(2.8f);

    Moment& wall = Begin("a wall fall", AroundPlayer());
    wall.felt = {engine::Vibration::kFailureMilliseconds};
    Tap("Jump");
    const float fell = StepUntil([] { return InState(GameState::LevelFail); }, 2);
    ASSERT_GT(fell, 0);
    wall.heardAt = fell;
    world.StepFor(0.4f);
    End();

    ASSERT_GT(StepUntil([&] { return Shown("RETRY") != nullptr; }, 5), 0);
    Begin("a reload after a fall", {0, 0, kWidth, kHeight});
    Tap("RETRY");
    const float reloaded = Now();
    world.StepFor(0.5f);
    End();
    EXPECT_GT(Rms(out.sink.samples, reloaded + 0.2f, reloaded + 0.5f), kMusicPresent)
        << "the music plays on over a reload";

    Tap("Tap to play");
    world.StepFor(2.8f);
    turnLeft(plan.toWindow);
    std::size_t ticks = 0;
    for (int ms : runs_)
        ticks += ms == engine::Vibration::kTickMilliseconds ? 1 : 0;
    EXPECT_EQ(ticks, static_cast<std::size_t>(plan.toWindow)) << "a tick for each turn taken";
    Tap("Jump");
    world.StepFor(0.3f);
    Moment& arrival = Begin("arrival at a window", Around("In game"));
    const float shown = StepUntil([&] { return JumpShown(); }, 2);
    ASSERT_GT(shown, 0) << "the jump button is back at a window";
    arrival.heardAt = shown;
    arrival.where = Around("Jump");
    world.Step(2);
    End();

    turnLeft(plan.toKnight);
    Tap("Jump");
    world.StepFor(0.5f);
    std::vector<Knight*> knights;
    world.scene().FindFirstOfType<Castle>()->node().GetComponentsInChildren(knights);
    Moment& strike = Begin("a knight's strike", AroundPlayer());
    strike.felt = {engine::Vibration::kFailureMilliseconds};
    float hit = -1;
    for (Knight* k : knights)
        k->anim->onEvent.Add(*k, [&hit](const std::string& e) {
            if (e == AnimationEvents::Hit && hit < 0) hit = Now();
        });
    ASSERT_GT(StepUntil([&] { return hit > 0; }, 1.5f), 0) << "the spear strikes home";
    strike.heardAt = hit;
    world.Step(2);
    strike.after = Frame();  // the spear at him, he flashes
    ASSERT_GT(StepUntil([] { return InState(GameState::LevelFail); }, 1), 0);
    EXPECT_LE(Now() - hit, 0.5f) << "the fall follows within the half second";
    End();
    Check();
}

}  // namespace
