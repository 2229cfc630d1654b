/*
 * Checks call order, duplicates, changes during a raise and dead targets for Signal and
 * ResponseList. Handlers append text to the shared vector heard, and each test compares that
 * vector with the exact list it expects. The Signal is one namespace-level object, so the
 * SignalTest fixture clears both it and heard before each test, while the ResponseList tests build
 * their own list and clear only heard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/signal.hpp"

using namespace engine;

namespace {

std::vector<std::string> heard;

struct Handler : Object {
    explicit Handler(std::string label) : Object(std::move(label)) {}
    void OnValue(int v) { heard.push_back(name + ":" + std::to_string(v)); }
    void Other(int v) { heard.push_back(name + " other:" + std::to_string(v)); }
};

Signal<int> signal;

struct SelfChanging : Object {
    Handler* late = nullptr;
    // Adds one handler and removes itself while the raise that called it is still running, so a
    // single call covers both kinds of change.
    void SubscribeLate(int) {
        heard.push_back("changer");
        signal.Subscribe(*late, &Handler::OnValue);
        signal.Unsubscribe(*this, &SelfChanging::SubscribeLate);
    }
};

class SignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        signal.Clear();
    }
};

TEST_F(SignalTest, CallsInSubscriptionOrderWithDuplicatesAndUnsubscribesTheLastMatch) {
    Handler a("a"), b("b");
    signal.Invoke(1);  // empty: nothing happens
    signal.Subscribe(a, &Handler::OnValue);
    signal.Subscribe(b, &Handler::OnValue);
    signal.Subscribe(a, &Handler::OnValue);
    signal.Subscribe(a, &Handler::Other);
    signal.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "b:2", "a:2", "a other:2"}));

    heard.clear();
    signal.Unsubscribe(a, &Handler::OnValue);  // the later copy goes
    signal.Unsubscribe(b, &Handler::Other);    // never subscribed: no change
    signal.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:3", "b:3", "a other:3"}));
}

TEST_F(SignalTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Handler late("late");
    SelfChanging changer;
    changer.late = &late;
    signal.Subscribe(changer, &SelfChanging::SubscribeLate);
    signal.Invoke(1);
    // late is subscribed by now, but the raise in progress must not reach it.
    EXPECT_EQ(heard, std::vector<std::string>{"changer"});
    heard.clear();
    signal.Invoke(2);
    EXPECT_EQ(heard, std::vector<std::string>{"late:2"});
}

TEST_F(SignalTest, HandlerWhoseTargetIsGoneIsSkipped) {
    Handler keep("keep");
    {
        Handler gone("gone");
        signal.Subscribe(gone, &Handler::OnValue);
        // Subscribed after the handler that dies, so the raise has to get past the dead entry to
        // reach this one.
        signal.Subscribe(keep, &Handler::OnValue);
    }
    signal.Invoke(4);
    EXPECT_EQ(heard, std::vector<std::string>{"keep:4"});
}

TEST(ResponseListTest, InvokesBindingsInListOrder) {
    heard.clear();
    Handler a("a"), b("b");
    ResponseList<int> list;
    list.Add(b, &Handler::OnValue);
    list.Add(a, &Handler::Other);
    list.Add(b, &Handler::Other);
    list.Invoke(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:7", "a other:7", "b other:7"}));
}

TEST(ResponseListTest, ABindingThatDestroysTheListsOwnerLeavesTheRestOfTheCallSafe) {
    heard.clear();
    struct Owner : Object {
        ResponseList<int> list;
    };
    auto owner = std::make_unique<Owner>();
    Handler a("a");
    // The target a lives outside the owner, so it outlives the list, and the second binding must
    // still run.
    owner->list.Add(a, [&owner](const int&) { owner.reset(); });
    owner->list.Add(a, &Handler::OnValue);
    owner->list.Invoke(9);
    EXPECT_FALSE(owner);
    EXPECT_EQ(heard, std::vector<std::string>{"a:9"});
}

}  // namespace
