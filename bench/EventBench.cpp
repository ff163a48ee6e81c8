// What one raise of a busy event costs: the tick events have about this many subscribers.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>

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
