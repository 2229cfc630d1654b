/*
 * Checks the order in which scene components get their callbacks through loading, stepping,
 * switching on and off, destruction and reload. Recorder components append to one shared list, and
 * the tests compare that list with the expected sequence. A scene is built by a function given to
 * the world or to SceneManager, and each Step then runs a frame. Other tests follow Ref handles to
 * see when an object is gone, or read the log after a callback has thrown.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/frame_loop.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Shared by every Recorder, so the order across different components and nodes shows up in one
// sequence. Tests clear it midway to look at a single phase.
std::vector<std::string> calls;

// Records every callback it receives, with its own name.
class Recorder : public SceneComponent {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void OnCreated() override { calls.push_back(label_ + ":created"); }
    void OnEnabled() override { calls.push_back(label_ + ":enabled"); }
    void OnStart() override { calls.push_back(label_ + ":start"); }
    void OnFrame() override { calls.push_back(label_ + ":frame"); }
    void OnLateFrame() override { calls.push_back(label_ + ":late"); }
    void OnDisabled() override { calls.push_back(label_ + ":disabled"); }
    void OnDestroyed() override { calls.push_back(label_ + ":destroyed"); }

private:
    std::string label_;
};

class Thrower : public SceneComponent {
public:
    // The message turns up again in the logged line that the error test looks for.
    void OnFrame() override { throw NullReferenceError("boom"); }
};

// Follows a handle that was never assigned.
class Dangler : public SceneComponent {
public:
    Ref<SceneNode> target;
    // Going through the empty handle raises the error whose text the type name test checks.
    void OnFrame() override { target->SetActive(false); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each test, so whatever an earlier one recorded has to go before the next
    // begins.
    void SetUp() override { calls.clear(); }
    TestWorld world;
};

TEST_F(LifecycleTest, SceneLoadCreatesThenEnablesDepthFirstAndSkipsInactiveNodes) {
    world.Load("s", [](Scene& s) {
        SceneNode& a = s.CreateNode("a");
        a.AddComponent<Recorder>("a1");
        a.AddComponent<Recorder>("a2");
        SceneNode& child = a.CreateChild("child");
        child.AddComponent<Recorder>("c");
        SceneNode& off = s.CreateNode("off");
        // Switched off before its component is added, so nothing of "off" may appear in the list,
        // not even its creation.
        off.SetActive(false);
        off.AddComponent<Recorder>("off");
        s.CreateNode("b").AddComponent<Recorder>("b");
    });
    // Each component is enabled right after its own creation, before the next one is created: a1
    // is already enabled when a2 is created. The child's component comes before the next root
    // node's.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a1:created", "a1:enabled", "a2:created", "a2:enabled",
                                        "c:created", "c:enabled", "b:created", "b:enabled"}));
    calls.clear();
    world.Step();
    // The phases are not mixed: every start runs before the first frame callback, and every frame
    // callback before the first late one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:start", "a2:start", "c:start", "b:start",
                                               "a1:frame", "a2:frame", "c:frame", "b:frame",
                                               "a1:late", "a2:late", "c:late", "b:late"}));
}

// The start builds its scene in one task and brings it to life in the next.
TEST_F(LifecycleTest, ASceneLoadedInTwoPartsComesToLifeOnlyInTheSecondAndOnce) {
    SceneManager::Register("parts",
                           [](Scene& s) { s.CreateNode("a").AddComponent<Recorder>("a"); });
    SceneManager::LoadScene("parts");
    // Takes the pending load and builds the scene, which becomes the active one while its
    // components have had no callback yet.
    SceneManager::BuildPendingLoad();
    ASSERT_NE(SceneManager::ActiveScene(), nullptr);
    EXPECT_FALSE(SceneManager::ActiveScene()->live());
    EXPECT_FALSE(SceneManager::loadPending());
    EXPECT_TRUE(calls.empty());
    SceneManager::BringBuiltSceneToLife();
    EXPECT_TRUE(SceneManager::ActiveScene()->live());
    // A second call finds the scene already live and must not repeat the callbacks.
    SceneManager::BringBuiltSceneToLife();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:created", "a:enabled"}));
}

TEST_F(LifecycleTest, ActivatingAnInactiveNodeCreatesItsComponentsOnceAndStartsThemNextFrame) {
    SceneNode* off = nullptr;
    world.Load("s", [&](Scene& s) {
        off = &s.CreateNode("off");
        off->SetActive(false);
        off->AddComponent<Recorder>("r");
    });
    world.Step();
    EXPECT_TRUE(calls.empty());
    off->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:created", "r:enabled"}));
    calls.clear();
    // Off and on again before the first step: the component is disabled and enabled once more but
    // not created again, and its single start still waits for the step.
    off->SetActive(false);
    off->SetActive(true);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:disabled", "r:enabled", "r:start", "r:frame",
                                               "r:late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStepped) {
    world.Load("s",
               [](Scene& s) { s.CreateNode("n").AddComponent<Recorder>("r").SetEnabled(false); });
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:created"}));
}

TEST_F(LifecycleTest, DeferredDestructionRunsAtFrameEndAndEmptiesHandles) {
    Ref<SceneNode> node;
    Ref<Recorder> recorder;
    world.Load("s", [&](Scene& s) {
        node = s.CreateNode("n");
        recorder = node->AddComponent<Recorder>("r");
    });
    world.Step();
    calls.clear();
    // Only marks the node. The next step still gives the component its frame and late callbacks,
    // and the node goes after them, which is why "r:disabled" and "r:destroyed" end the list.
    Destroy(*node);
    EXPECT_TRUE(node);  // still there for the rest of this frame
    world.Step();
    EXPECT_FALSE(node);
    EXPECT_FALSE(recorder);
    // Using an emptied handle throws instead of touching the freed component.
    EXPECT_THROW(recorder->enabled(), NullReferenceError);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:frame", "r:late", "r:disabled", "r:destroyed"}));
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForGameTime) {
    Ref<SceneNode> node;
    world.Load("s", [&](Scene& s) { node = s.CreateNode("n"); });
    Destroy(*node, 0.5f);
    // 0.45 is short of the 0.5 second delay. The further 0.1 brings the time to 0.55, past it.
    world.StepFor(0.45f);
    EXPECT_TRUE(node);
    world.StepFor(0.1f);
    EXPECT_FALSE(node);
}

TEST_F(LifecycleTest, AnErrorInOneCallbackIsLoggedAndTheNextCallbackRuns) {
    world.Load("s", [](Scene& s) {
        SceneNode& n = s.CreateNode("bad node");
        // Added before the Recorder on the same node, so its throw comes first and would cut off
        // "after:frame" if the error were not caught per callback.
        n.AddComponent<Thrower>();
        n.AddComponent<Recorder>("after");
    });
    world.Step();
    EXPECT_TRUE(world.Logged("on 'bad node' in OnFrame: boom", LogLevel::Error));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "after:frame"), calls.end());
}

// The input stage runs the UI's handlers: they may raise what a new scene's components
// subscribe to in their starts, and what they enable still starts in that frame.
TEST_F(LifecycleTest, ANewScenesStartsComeBeforeTheInputStageOfItsFirstFrame) {
    Ref<SceneNode> late;
    SceneManager::Register("next", [&](Scene& s) {
        s.CreateNode("n").AddComponent<Recorder>("r");
        late = s.CreateNode("late");
        late->SetActive(false);
        late->AddComponent<Recorder>("late");
    });
    FrameLoop::SetInputStage([&] {
        calls.push_back("input");
        // Switching the node on inside the input stage creates and enables its component at once.
        // Its start follows before any frame callback, so "late" takes a full part in this same
        // frame.
        late->SetActive(true);
    });
    SceneManager::LoadScene("next");
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:created", "r:enabled", "r:start", "input",
                                               "late:created", "late:enabled", "late:start",
                                               "r:frame", "late:frame", "r:late", "late:late"}));
}

TEST_F(LifecycleTest, AnErrorLineNamesTypesAsTheyAreWritten) {
    world.Load("s", [](Scene& s) { s.CreateNode("holder").AddComponent<Dangler>(); });
    world.Step();
    EXPECT_TRUE(
        world.Logged("Dangler on 'holder' in OnFrame: The object of type "
                     "'engine::SceneNode' has been destroyed or was never assigned",
                     LogLevel::Error));
}

TEST_F(LifecycleTest, ReloadDestroysTheOldSceneWholeAndKeepsSharedAssets) {
    Ref<SceneNode> old;
    int builds = 0;
    world.Load("s", [&](Scene& s) {
        auto& n = s.CreateNode("n");
        n.AddComponent<Recorder>("r");
        // The builder runs again on reload. Only the first build may set the handle, or it would
        // point at the new node and the check that the old one is gone would fail.
        if (builds++ == 0) old = n;
    });
    world.Step();
    calls.clear();
    Ref<SharedAsset> asset = Assets::Create<SharedAsset>("kept");
    SceneManager::LoadScene("s");
    world.Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(asset);
    // Looking the asset up by name after the reload must give the same object, not a fresh copy.
    EXPECT_EQ(Resources::Load<SharedAsset>("kept"), asset.get());
    // The old scene is taken down completely before the new one's first component is created.
    EXPECT_EQ(calls[0], "r:disabled");
    EXPECT_EQ(calls[1], "r:destroyed");
    EXPECT_EQ(calls[2], "r:created");
}

}  // namespace
