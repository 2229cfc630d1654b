/*
 * Exercises the event assets, shared variables, string helper, swipe signal and game manager that
 * the rest of the game builds on. Most of it concerns GameEvent: listeners and trigger entries
 * register with an event, and a raise walks them from the newest to the oldest, listeners before
 * entries. Probes append their labels to one shared list, so the order of calls can be compared as
 * a whole. The harder cases change the registrations while a raise is still running, where the
 * result depends on the walk going by index over the live list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/errors.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/game_event.hpp"
#include "game/core/game_event_listener.hpp"
#include "game/core/game_event_trigger.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/generic_reference.hpp"
#include "game/core/generic_variable.hpp"
#include "game/core/so_utility.hpp"
#include "tests/support/test_world.hpp"

using engine::ObjectArray;
using engine::Scene;
using engine::SceneNode;
using testing_support::TestWorld;

namespace {

// Shared by the tests in this file, so each test that reads it must start from an empty list. The
// EventTest fixture clears it; tests outside the fixture do so themselves.
std::vector<std::string> calls;

// A responder that records its label and then runs whatever the test gives it to do.
class Probe : public engine::SceneComponent {
public:
    std::string label;
    // Runs after the label is recorded, while the raise is still in progress, so it can change
    // registrations or raise another event in the middle of the walk.
    std::function<void()> then;
    void Respond(ObjectArray) {
        calls.push_back(label);
        if (then) then();
    }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }

    // A node with a listener of `event` whose response is a probe labelled `label`.
    static GameEventListener& AddListener(Scene& s, GameEvent& event, const std::string& label,
                                          Probe** probeOut = nullptr) {
        SceneNode& n = s.CreateNode(label);
        Probe& probe = n.AddComponent<Probe>();
        probe.label = label;
        GameEventListener& listener = n.AddComponent<GameEventListener>();
        // The event is set inside the load callback, before the listener is enabled. A listener
        // enabled without one logs an error and registers nothing.
        listener.Event = &event;
        listener.Response.Add(probe, &Probe::Respond);
        if (probeOut) *probeOut = &probe;
        return listener;
    }

    // Builds an entry without registering it. It is handed over as a temporary, so the trigger's
    // list takes it by move.
    static EventData Entry(GameEvent& event, Probe& probe) {
        EventData entry("entry", &event);
        entry.response.Add(probe, &Probe::Respond);
        return entry;
    }

    void Raise() { event.Raise(engine::MakeObjectArray({1})); }

    // Members are initialised in the order they are declared, so the world already exists when the
    // two events are created.
    TestWorld world;
    GameEvent& event = engine::Assets::Create<GameEvent>("Event-State");
    GameEvent& other = engine::Assets::Create<GameEvent>("Event-Other");
};

TEST_F(EventTest, RaiseCallsListenersNewestFirstThenTriggerEntries) {
    world.Load("s", [&](Scene& s) {
        AddListener(s, event, "A");
        AddListener(s, event, "B");
        GameEventListener& c = AddListener(s, event, "C");
        Probe& t = c.node().AddComponent<Probe>();
        t.label = "T";
        c.node().AddComponent<GameEventTrigger>().events.push_back(Entry(event, t));
    });
    Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A", "T"}));
}

TEST_F(EventTest, EmptyEventRaisesNothing) {
    EXPECT_NO_THROW(event.Raise(nullptr));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, ReEnabledListenerMovesToTheEndAndIsCalledFirst) {
    GameEventListener* a = nullptr;
    world.Load("s", [&](Scene& s) {
        a = &AddListener(s, event, "A");
        AddListener(s, event, "B");
    });
    // Deactivating takes A out of the list and activating appends it: A, B becomes B, A, and
    // walking from the end calls A first.
    a->node().SetActive(false);
    a->node().SetActive(true);
    Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventTest, RegistrationIsIdempotentAndUnknownUnregistrationIsHarmless) {
    GameEventListener* a = nullptr;
    world.Load("s", [&](Scene& s) { a = &AddListener(s, event, "A"); });
    // A is already registered by being enabled. If this added a second registration, the single
    // removal below would leave one behind and the raise would still call A.
    event.RegisterListener(*a);
    event.UnregisterListener(*a);
    GameEventListener* stranger = &world.scene().CreateNode("x").AddComponent<GameEventListener>();
    event.UnregisterListener(*stranger);
    EventData loose("loose", &event);
    event.UnregisterListener(loose);
    Raise();
    EXPECT_TRUE(calls.empty());
}

// Changes made to the lists from inside a raise, and what each raise then calls.
TEST_F(EventTest, ListChangesDuringARaise) {
    struct Case {
        const char* name;
        // D is deactivated after loading, which leaves the event with A, B and C until something
        // activates it.
        bool dStartsDisabled;
        // Wires the listeners A, B, C, D (registered in that order) for the case.
        std::function<void(std::vector<Probe*>&, std::vector<GameEventListener*>&)> wire;
        // The calls made by the raise during which the list changes, and by a second raise with
        // the changes already in place.
        std::vector<std::string> first, second;
    };
    // The walk goes down by index. When C at index 2 removes itself, B and A keep indices 1 and 0
    // and are still called. When B at index 1 enables D, D is appended at index 3, which the walk
    // has passed, so it has to wait for the next raise.
    const std::vector<Case> cases = {
        {"C unregisters itself",
         false,
         [&](auto& p, auto& l) {
             p[2]->then = [&event = event, c = l[2]] { event.UnregisterListener(*c); };
         },
         {"D", "C", "B", "A"},
         {"D", "B", "A"}},
        {"B enables a late listener",
         true,
         [&](auto& p, auto& l) { p[1]->then = [late = l[3]] { late->node().SetActive(true); }; },
         {"C", "B", "A"},
         {"D", "C", "B", "A"}},
        {"D unregisters A",
         false,
         [&](auto& p, auto& l) {
             // Removing A shifts D from index 3 to 2, the next index to be visited, so D is called
             // twice. Its second removal of A does nothing, and C and B follow at 1 and 0.
             p[3]->then = [&event = event, a = l[0]] { event.UnregisterListener(*a); };
         },
         {"D", "D", "C", "B"},
         {"D", "C", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        std::vector<Probe*> probes(4);
        std::vector<GameEventListener*> listeners(4);
        // The event outlives the scenes, so the expected lists hold only if loading a new scene
        // takes the previous case's listeners out of it.
        world.Load(c.name, [&](Scene& s) {
            for (int i = 0; i < 4; ++i)
                listeners[i] = &AddListener(s, event, std::string(1, char('A' + i)), &probes[i]);
            if (c.dStartsDisabled) listeners[3]->node().SetActive(false);
        });
        c.wire(probes, listeners);
        Raise();
        EXPECT_EQ(calls, c.first);
        calls.clear();
        // Stop the probes from changing anything more, so that the second raise shows the list
        // just as the first one left it.
        for (Probe* p : probes)
            p->then = nullptr;
        Raise();
        EXPECT_EQ(calls, c.second);
    }
}

TEST_F(EventTest, ReentrantRaiseRunsToItsEndBeforeTheOuterOneGoesOn) {
    world.Load("s", [&](Scene& s) {
        AddListener(s, event, "outer-first");
        Probe* raiser = nullptr;
        AddListener(s, event, "outer-raiser", &raiser);
        // The raiser is registered last and therefore called first. Its inner raise returns before
        // the outer walk moves on, so both inner labels land between the outer ones.
        raiser->then = [&] { other.Raise(nullptr); };
        AddListener(s, other, "inner-1");
        AddListener(s, other, "inner-2");
    });
    Raise();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"outer-raiser", "inner-2", "inner-1", "outer-first"}));
}

TEST_F(EventTest, TriggerAnswersWhileInactiveUntilDestroyed) {
    SceneNode* node = nullptr;
    world.Load("s", [&](Scene& s) {
        node = &s.CreateNode("trigger");
        Probe& probe = node->AddComponent<Probe>();
        probe.label = "T";
        node->AddComponent<GameEventTrigger>().events.push_back(Entry(event, probe));
    });
    // Unlike a listener, a trigger stays registered while its node is inactive; destroying it is
    // what ends the registration.
    node->SetActive(false);
    Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"T"}));
    engine::DestroyImmediate(*node);
    calls.clear();
    Raise();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, TriggerEntryStaysRegisteredWhenItsListMovesIt) {
    Probe* probe = nullptr;
    world.Load("s", [&](Scene& s) {
        probe = &s.CreateNode("p").AddComponent<Probe>();
        probe->label = "T";
    });
    std::vector<EventData> entries;
    entries.push_back(Entry(event, *probe));
    event.RegisterListener(entries[0]);
    // Asking for more than the present capacity forces the vector to reallocate and move the
    // entry. The registration has to follow it to the new address.
    entries.reserve(entries.capacity() + 8);
    Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"T"}));
    // A copy is a new entry: registering it adds a second party.
    entries.push_back(entries[0]);
    event.RegisterListener(entries[1]);
    calls.clear();
    Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"T", "T"}));
    // The entries die with the local vector, so both are unregistered first. One left behind would
    // make a later raise of the event throw.
    event.UnregisterListener(entries[0]);
    event.UnregisterListener(entries[1]);
}

// Faults that end a raise: the parties after the fault in call order are not called.
TEST_F(EventTest, FaultsEndTheRaise) {
    {
        SCOPED_TRACE("an entry gone without unregistering");
        calls.clear();
        GameEventListener* ghost = nullptr;
        world.Load("ghost", [&](Scene& s) {
            AddListener(s, event, "A");
            SceneNode& n = s.CreateNode("ghost");
            // The node is inactive before the listener is added, so the listener is not enabled
            // and does not register itself.
            n.SetActive(false);
            ghost = &n.AddComponent<GameEventListener>();
            AddListener(s, event, "C");
        });
        // Registering by hand after the load puts the ghost last in the list. The raise meets it
        // first and throws before C or A is reached, which is why no call is recorded.
        event.RegisterListener(*ghost);  // never enabled, so never unregistered
        engine::DestroyImmediate(ghost->node());
        EXPECT_THROW(Raise(), engine::NullReferenceError);
        EXPECT_EQ(calls, (std::vector<std::string>{}));
        world.Load("empty", [](Scene&) {});
    }
    {
        SCOPED_TRACE("a trigger entry gone without unregistering");
        calls.clear();
        // The entry lives on the heap so that it can be destroyed at a chosen moment while the
        // event still lists it.
        auto entry = std::make_unique<EventData>("gone", &other);
        other.RegisterListener(*entry);
        entry.reset();
        EXPECT_THROW(other.Raise(nullptr), engine::NullReferenceError);
    }
}

TEST_F(EventTest, ShrunkenListEndsTheRaise) {
    std::vector<GameEventListener*> l(3);
    world.Load("s", [&](Scene& s) {
        l[0] = &AddListener(s, event, "A");
        l[1] = &AddListener(s, event, "B");
        Probe* c = nullptr;
        l[2] = &AddListener(s, event, "C", &c);
        // C sits at index 2 of A, B, C. Once it has removed the other two, the list holds one
        // item, and the walk's next index, 1, lies outside it. The raise throws instead of
        // skipping down to index 0, so C is not called a second time.
        c->then = [&] {
            event.UnregisterListener(*l[0]);
            event.UnregisterListener(*l[1]);
        };
    });
    EXPECT_THROW(Raise(), engine::IndexError);
    EXPECT_EQ(calls, (std::vector<std::string>{"C"}));
}

TEST_F(EventTest, ListenerWithoutEventFailsWhenEnabledAndRegistersNothing) {
    // The failure does not leave Load as an exception; it ends up in the log, which is where the
    // test looks for it.
    world.Load("s", [&](Scene& s) { s.CreateNode("bad").AddComponent<GameEventListener>(); });
    EXPECT_TRUE(world.Logged("GameEventListener", engine::LogLevel::Error));
}

TEST(VariableTest, DefaultWrittenAndReEnabledValues) {
    TestWorld world;
    IntVariable& level = engine::Assets::Create<IntVariable>("Variable-Int", 5);
    EXPECT_EQ(level.Value(), 5);
    level.SetDefaultValue(6);
    EXPECT_EQ(level.Value(), 6);  // never written: follows the default
    // From the first write on, the variable holds its own value, and the new default of 8 stays
    // hidden until OnEnabled drops what was written.
    level.SetValue(7);
    level.SetDefaultValue(8);
    EXPECT_EQ(level.Value(), 7);
    level.OnEnabled();
    EXPECT_EQ(level.Value(), 8);
}

TEST(VariableTest, ReferencesShareAVariableOrKeepTheirOwnConstant) {
    TestWorld world;
    IntVariable& shared = engine::Assets::Create<IntVariable>("Level", 1);
    GenericReference<int> writer, reader, constant(3);
    // A reference starts out using its constant. These two are switched to the variable, so a
    // write through one is read through the other, while the third keeps its value to itself.
    writer.UseConstant = reader.UseConstant = false;
    writer.Variable = reader.Variable = &shared;
    writer.SetValue(4);
    EXPECT_EQ(reader.Value(), 4);
    constant.SetValue(9);
    EXPECT_EQ(constant.Value(), 9);
    EXPECT_EQ(reader.Value(), 4);
    EXPECT_EQ(GenericReference<int>().Value(), 0);

    GenericReference<GameState> unbound;
    // With the constant turned off and no variable bound, reading and writing both throw; neither
    // falls back to the constant.
    unbound.UseConstant = false;
    EXPECT_THROW(unbound.Value(), engine::NullReferenceError);
    EXPECT_THROW(unbound.SetValue(GameState::Pause), engine::NullReferenceError);
}

TEST(SoUtilityTest, FirstCharToUpper) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"castle", "Castle"}, {"q", "Q"}, {"3rd floor", "3rd floor"}, {"Tower", "Tower"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SO_Utility::FirstCharToUpper(in), out) << in;

    const char* missing = nullptr;
    // The exceptions are caught by hand because their parameter name is checked too. The line
    // after the call is reached only if nothing was thrown, and then reports the failure.
    try {
        SO_Utility::FirstCharToUpper(missing);
        ADD_FAILURE() << "null input accepted";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.paramName, "input");
    }
    try {
        SO_Utility::FirstCharToUpper("");
        ADD_FAILURE() << "empty input accepted";
    } catch (const engine::ArgumentError& e) {
        EXPECT_EQ(e.paramName, "input");
        EXPECT_NE(std::string(e.what()).find("input cannot be empty"), std::string::npos);
    }
}

class SwipeProbe : public engine::SceneComponent {
public:
    std::string label;
    // Adds ">" for a right swipe and "<" for a left one, so one string shows both who was called
    // and with what.
    void OnSwipe(bool isRight) { calls.push_back(label + (isRight ? ">" : "<")); }
};

TEST(GameEventsTest, SwipeSignalCallsInSubscriptionOrderWithDuplicates) {
    TestWorld world;
    calls.clear();
    GameEvents::InvokeSwipe(true);  // nobody listening
    SwipeProbe *a = nullptr, *b = nullptr;
    world.Load("s", [&](Scene& s) {
        a = &s.CreateNode("a").AddComponent<SwipeProbe>();
        b = &s.CreateNode("b").AddComponent<SwipeProbe>();
    });
    a->label = "A";
    b->label = "B";
    GameEvents::OnSwipe.Subscribe(*a, &SwipeProbe::OnSwipe);
    GameEvents::OnSwipe.Subscribe(*b, &SwipeProbe::OnSwipe);
    // Subscribing the same method again adds a second call instead of being ignored, as
    // registering with a GameEvent would be.
    GameEvents::OnSwipe.Subscribe(*a, &SwipeProbe::OnSwipe);
    GameEvents::InvokeSwipe(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"A<", "B<", "A<"}));
    // One call removes one subscription, and it is the latest: A, B, A becomes A, B. Removing the
    // first would have left B, A.
    GameEvents::OnSwipe.Unsubscribe(*a, &SwipeProbe::OnSwipe);
    calls.clear();
    GameEvents::InvokeSwipe(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"A>", "B>"}));
}

TEST(GameManagerTest, InstanceIsMadeOnceAndStartsNotPlaying) {
    TestWorld world;
    GameManager& first = GameManager::Instance();
    EXPECT_FALSE(first.isPlaying);
    EXPECT_TRUE(first.settingBG.empty());
    // Changing the flag lets the last check show that a second Instance call returns the same
    // object with its state kept, not a fresh one.
    first.isPlaying = true;
    EXPECT_EQ(&GameManager::Instance(), &first);
    EXPECT_TRUE(GameManager::Instance().isPlaying);
}

}  // namespace
