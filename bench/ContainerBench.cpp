// Composing a game-sized container: thirty services, half eager, linked in cycles.
#include <benchmark/benchmark.h>

#include <utility>

#include "engine/di/Container.h"
#include "engine/di/Installer.h"

namespace {

constexpr int kServices = 30;

struct BenchConfig {
    int weight = 3;
};

// N makes each interface a distinct type, so one template yields thirty separate keys to bind.
template <int N>
struct IBenchService {
    virtual ~IBenchService() = default;
    virtual int Value() const = 0;
};

// Needs lists the indices of the services this one depends on. They arrive as interfaces through
// Construct, not through the constructor, so the objects can exist before they are linked.
template <int N, int... Needs>
class BenchService : public IBenchService<N> {
public:
    int Value() const override { return _value; }

private:
    friend class engine::ContainerAccess;
    void Construct(const BenchConfig& config, IBenchService<Needs>&... needs) {
        // Service 17 has 17 % 3 == 2 and so two needs (18 and 2); with weight 3 its value is 17 *
        // 3 + 2 = 53. Only the number of needs is used, never their Value(), which in a cycle may
        // not be set yet.
        _value = N * config.weight + static_cast<int>(sizeof...(needs));
    }
    int _value = 0;
};

// A third need nothing, a third need their neighbour, a third need two (which closes cycles).
template <int N>
struct ServiceFor {
    using Type =
        std::conditional_t<N % 3 == 0, BenchService<N>,
                           std::conditional_t<N % 3 == 1, BenchService<N, (N + 1) % kServices>,
                                              BenchService<N, (N + 1) % kServices, (N * 7 + 3) % kServices>>>;
};

template <int N>
void BindOne(engine::Container& container) {
    auto binding = container.Bind<IBenchService<N>, typename ServiceFor<N>::Type>();
    // Even indices are eager, which makes 15 of the 30.
    if (N % 2 == 0)
        binding.Eager();
}

class BenchInstaller : public engine::Installer {
public:
    BenchConfig config;
    void InstallBindings(engine::Container& container) override {
        container.BindInstance(config);
        // The indices must be compile-time constants to serve as template arguments, so the
        // sequence 0 to 29 is expanded by a fold in BindAll.
        BindAll(container, std::make_integer_sequence<int, kServices>{});
    }

private:
    template <int... N>
    static void BindAll(engine::Container& container, std::integer_sequence<int, N...>) {
        (BindOne<N>(container), ...);
    }
};

// Each iteration installs, composes and destroys a fresh container, and all of that is timed.
void ComposeThirtyServices(benchmark::State& state) {
    BenchInstaller installer;
    for (auto _ : state) {
        engine::Container container;
        container.Install(installer);
        if (!container.Compose()) {
            state.SkipWithError("composition failed");
            break;
        }
        benchmark::DoNotOptimize(container.Resolve<IBenchService<kServices - 1>>());
    }
    // Items are services, so the rate reads as services composed per second, not containers.
    state.SetItemsProcessed(state.iterations() * kServices);
}
BENCHMARK(ComposeThirtyServices);

// Composition happens once, before the loop, so only the lookup is timed.
void ResolveFromAComposedContainer(benchmark::State& state) {
    BenchInstaller installer;
    engine::Container container;
    container.Install(installer);
    if (!container.Compose()) {
        state.SkipWithError("composition failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(container.Resolve<IBenchService<17>>());
}
BENCHMARK(ResolveFromAComposedContainer);

}  // namespace

BENCHMARK_MAIN();
