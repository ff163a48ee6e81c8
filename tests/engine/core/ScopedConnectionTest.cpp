/*
 * Checks how long a handler stays subscribed when a ScopedConnection or a Connections group owns
 * it. Event::Connect returns the owner, and the handler goes when the owner is destroyed,
 * disconnected, cleared or assigned over. Subscribe and Unsubscribe work beside this without an
 * owner. Handlers append to a list or raise a counter, so the expected values show which ran and
 * in what order.
 */
#include "engine/core/ScopedConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Connections.h"
#include "engine/core/Event.h"

namespace {

struct Listener {
    // Points at a list in the test body, which must outlive the raises that reach this listener.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
};

// A plain function cannot capture a counter, so it needs this global, which the test sets to zero
// before use.
int gFreeCalls = 0;
void CountFree(int) {
    ++gFreeCalls;
}

TEST(ScopedConnection, EachFormIsCalledWhileConnectedAndNotAfterDestruction) {
    std::vector<std::string> calls;
    Listener member{&calls, "member"};
    engine::Event<int> event;
    gFreeCalls = 0;
    {
        const engine::ScopedConnection a = event.Connect(&member, &Listener::OnValue);
        const engine::ScopedConnection b = event.Connect(&CountFree);
        const engine::ScopedConnection c =
            event.Connect([&calls](int v) { calls.push_back("lambda:" + std::to_string(v)); });
        event.Raise(1);
        EXPECT_EQ(event.HandlerCount(), 4u);
    }
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"member:1", "lambda:1"}));
    EXPECT_EQ(gFreeCalls, 1);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(ScopedConnection, MoveAssignDropsTheOldSubscriptionAndKeepsTheNewOne) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    engine::Event<int> event;
    engine::ScopedConnection held = event.Connect(&a, &Listener::OnValue);
    engine::ScopedConnection other = event.Connect(&b, &Listener::OnValue);
    // Drops a's handler and takes over b's, so the raises of 1 and 2 reach b alone.
    held = std::move(other);
    EXPECT_FALSE(other.Connected());
    EXPECT_TRUE(held.Connected());
    event.Raise(1);
    // Moving the owner must not end the subscription: b still hears 2, and 3 goes unheard after
    // Disconnect.
    engine::ScopedConnection moved(std::move(held));
    event.Raise(2);
    moved.Disconnect();
    EXPECT_FALSE(moved.Connected());
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "b:2"}));
}

TEST(ScopedConnection, OutlivingItsEventIsHarmless) {
    auto event = std::make_unique<engine::Event<int>>();
    int calls = 0;
    engine::ScopedConnection connection = event->Connect([&calls](int) { ++calls; });
    event->Raise(0);
    // The event goes first here, so the connection must notice that and Disconnect must not touch
    // the dead event.
    event.reset();
    EXPECT_FALSE(connection.Connected());
    connection.Disconnect();
    EXPECT_EQ(calls, 1);
}

TEST(ScopedConnection, DisconnectedDuringARaiseStillRunsInThatRaiseOnly) {
    engine::Event<> event;
    std::vector<std::string> order;
    // An optional lets the first handler destroy this connection in the middle of a raise. It is
    // declared before that handler because the lambda refers to it.
    std::optional<engine::ScopedConnection> later;
    const engine::ScopedConnection first = event.Connect([&] {
        order.push_back("first");
        later.reset();
    });
    later = event.Connect([&] { order.push_back("later"); });
    event.Raise();
    event.Raise();
    // The first raise still runs "later", although it was disconnected before its turn; the second
    // raise runs "first" alone.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "later", "first"}));
}

TEST(ScopedConnection, RemovesOnlyItsOwnHandlerBesideEqualOnes) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    engine::Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    // Handlers stand in the order a, a, b, a, and this connection owns the second. Removing all
    // equal ones would leave just b:1, and removing the last would give a, a, b.
    engine::ScopedConnection connection = event.Connect(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    connection.Disconnect();
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
}

TEST(ScopedConnection, UnsubscribeLeavesAConnectionsEqualHandlerAlone) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    engine::Event<int> event;
    const engine::ScopedConnection connection = event.Connect(&a, &Listener::OnValue);
    // The object and method match the connected handler, yet it stays, because its connection owns
    // it.
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
}

TEST(Connections, ClearAndDestructionDisconnectEverythingHeld) {
    engine::Event<int> first;
    engine::Event<> second;
    int calls = 0;
    {
        engine::Connections held;
        held.Add(first.Connect([&calls](int) { ++calls; }));
        held.Add(second.Connect([&calls] { ++calls; }));
        first.Raise(0);
        second.Raise();
        // Clear empties the group but leaves it usable, as the Add below shows.
        held.Clear();
        EXPECT_EQ(held.Count(), 0u);
        first.Raise(0);
        held.Add(second.Connect([&calls] { calls += 10; }));
        second.Raise();
    }
    second.Raise();
    // Two raises before Clear add 1 each, the one after it adds nothing, the new handler adds 10,
    // and the raise after the group's destruction adds nothing.
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(first.HandlerCount(), 1u);
    EXPECT_EQ(second.HandlerCount(), 1u);
}

}  // namespace
