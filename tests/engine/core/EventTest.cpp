/*
 * Pins down how Event treats subscriptions: duplicates, removal by identity, and changes made
 * while a raise is running. Handlers note their calls in local counters or in a shared list, and
 * the tests compare these after each raise. A handler is identified by its object and method, by
 * its function pointer, or by the owner address given along with a lambda.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EventRecorder.h"

namespace {

// Several listeners write to one list, so it shows who was called, in which order and with what:
// "a:2" is listener a with value 2. The list is borrowed and must be set before the first raise.
struct Listener {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
};

TEST(Event, RaiseWithNoSubscriberDoesNothing) {
    engine::Event<int, std::string> event;
    // An event without subscribers already counts 1, so the count is not the number of
    // subscriptions.
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Raise(3, "x");
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, SubscribedTwiceIsCalledTwiceAndUnsubscribeRemovesOne) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    engine::Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(calls.size(), 2u);
    event.Unsubscribe(&a, &Listener::OnValue);
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2"}));
}

TEST(Event, UnsubscribingAStrangerChangesNothing) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    engine::Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    // Same method but another object, so it matches no subscription.
    event.Unsubscribe(&b, &Listener::OnValue);
    event.Raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5"}));
}

TEST(Event, UnsubscribeRemovesTheLastEqualHandler) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    engine::Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(1);
    // Removing the first equal handler instead would leave "b:1" before "a:1".
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
}

struct SelfRemover {
    engine::Event<>* event = nullptr;
    int calls = 0;
    void Handle() {
        ++calls;
        event->Unsubscribe(this, &SelfRemover::Handle);
    }
};

TEST(Event, HandlerThatUnsubscribesItselfLetsTheRestOfTheRaiseRun) {
    engine::Event<> event;
    SelfRemover remover{&event};
    int after = 0;
    event.Subscribe(&remover, &SelfRemover::Handle);
    event.Subscribe(&after, [&after] { ++after; });
    // The remover drops out of the list while it is being walked, and the handler after it must
    // not be skipped.
    event.Raise();
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(after, 1);
    event.Raise();
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(after, 2);
}

TEST(Event, SubscribeDuringRaiseAffectsOnlyTheNextRaise) {
    engine::Event<> event;
    int late = 0;
    bool added = false;
    event.Subscribe(&added, [&] {
        // The flag makes the handler subscribe only once, and its address also serves as the
        // owner.
        if (!added) {
            added = true;
            event.Subscribe(&late, [&late] { ++late; });
        }
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, NestedRaisesRunDepthFirst) {
    engine::Event<> outer;
    engine::Event<> inner;
    std::vector<std::string> order;
    outer.Subscribe(&order, [&] {
        order.push_back("outer1");
        inner.Raise();
    });
    outer.Subscribe(&outer, [&] { order.push_back("outer2"); });
    inner.Subscribe(&order, [&] { order.push_back("inner"); });
    outer.Raise();
    // A raise that was queued and not run on the spot would put "inner" after "outer2".
    EXPECT_EQ(order, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

// A plain function pointer carries no state, so its count has to live outside the test.
int gFreeCalls = 0;
void CountFree(int) {
    ++gFreeCalls;
}

TEST(Event, FreeFunctionsAndOwnedCallablesUnsubscribeByIdentity) {
    engine::Event<int> event;
    int owned = 0;
    event.Subscribe(&CountFree);
    event.Subscribe(&owned, [&owned](int) { ++owned; });
    event.Raise(0);
    event.Unsubscribe(&CountFree);
    // The cast passes the address as an owner, the same one given to Subscribe with the lambda.
    event.Unsubscribe(static_cast<const void*>(&owned));
    event.Raise(0);
    EXPECT_EQ(gFreeCalls, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, RecorderKeepsArguments) {
    engine::Event<int, std::string> event;
    test::EventRecorder<int, std::string> recorder(event);
    event.Raise(7, "seven");
    // Stops here if nothing was recorded, since Last needs an entry.
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(std::get<0>(recorder.Last()), 7);
    EXPECT_EQ(std::get<1>(recorder.Last()), "seven");
}

}  // namespace
