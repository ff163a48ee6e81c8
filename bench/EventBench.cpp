// What one raise of a busy event costs: the tick events have about this many subscribers.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>

#include "engine/core/Connections.h"
#include "engine/core/Event.h"

namespace {

constexpr int kHandlers = 10;

struct Receiver {
    long total = 0;
    void OnValue(int value) { total += value; }
};

void RaiseWithTenMemberHandlers(benchmark::State& state) {
    engine::Event<int> event;
    std::array<Receiver, kHandlers> receivers;
    for (auto& receiver : receivers)
        event.Subscribe(&receiver, &Receiver::OnValue);
    int value = 0;
    for (auto _ : state) {
        event.Raise(++value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers[kHandlers - 1].total);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(RaiseWithTenMemberHandlers);

void RaiseWithTenOwnedCallables(benchmark::State& state) {
    engine::Event<int> event;
    std::array<Receiver, kHandlers> receivers;
    for (auto& receiver : receivers)
        event.Subscribe(&receiver, std::function<void(int)>([&receiver](int v) { receiver.total += v; }));
    int value = 0;
    for (auto _ : state) {
        event.Raise(++value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers[kHandlers - 1].total);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(RaiseWithTenOwnedCallables);

// Connections keep the same list, so a raise should cost what it does with plain subscriptions.
void RaiseWithTenConnectedMembers(benchmark::State& state) {
    engine::Event<int> event;
    std::array<Receiver, kHandlers> receivers;
    engine::Connections connections;
    for (auto& receiver : receivers)
        connections.Add(event.Connect(&receiver, &Receiver::OnValue));
    int value = 0;
    for (auto _ : state) {
        event.Raise(++value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers[kHandlers - 1].total);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(RaiseWithTenConnectedMembers);

// What a component pays on creation and destruction for ten connections.
void ConnectAndDisconnectTen(benchmark::State& state) {
    engine::Event<int> event;
    std::array<Receiver, kHandlers> receivers;
    for (auto _ : state) {
        engine::Connections connections;
        for (auto& receiver : receivers)
            connections.Add(event.Connect(&receiver, &Receiver::OnValue));
        benchmark::DoNotOptimize(event.HandlerCount());
    }
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(ConnectAndDisconnectTen);

// The floor: only the empty handler every event starts with.
void RaiseWithNoSubscriber(benchmark::State& state) {
    engine::Event<int> event;
    int value = 0;
    for (auto _ : state) {
        event.Raise(++value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RaiseWithNoSubscriber);

}  // namespace

BENCHMARK_MAIN();
