#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/nav/NavSurface.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr int kMembers = 2000;
constexpr int kComponentsPerMember = 6;
constexpr int kShown = 200;

// A stage with its crowd pool filled: 2 000 members of six components each (12 000 in all), every
// one under the pool's root and all but 200 of them switched off, as between two waves.
struct PooledCrowd {
    engine::SceneManager scenes;
    std::vector<engine::GameObject*> members;

    PooledCrowd() {
        engine::Scene& stage = scenes.CreateScene("Stage");
        scenes.CreateGameObject(stage, "Camera").AddComponent<engine::Camera>();
        engine::Transform& pool = scenes.CreateGameObject(stage, "Characters").GetTransform();
        auto body = std::make_shared<engine::Material>("Body", engine::Color{0.2f, 0.45f, 0.95f, 1.0f});
        auto head = std::make_shared<engine::Material>("Head", engine::Color{0.95f, 0.8f, 0.65f, 1.0f});
        for (int i = 0; i < kMembers; ++i) {
            engine::GameObject& member = scenes.CreateGameObject(stage, "Character", &pool);
            member.AddComponent<engine::BoxCollider>();
            member.CreateChild("Body").AddComponent<engine::MeshRenderer>("capsule", body);
            member.CreateChild("Head").AddComponent<engine::MeshRenderer>("cube", head);
            member.CreateChild("ShowEffect").AddComponent<engine::ParticleEffect>();
            member.CreateChild("KillEffect").AddComponent<engine::ParticleEffect>();
            member.CreateChild("Count").AddComponent<engine::TextLabel3D>();
            member.SetActive(i < kShown);
            members.push_back(&member);
        }
    }
};

// What the renderer did before: a fresh list from a walk of every tree with a cast per component.
void BM_RenderersByTreeWalk(benchmark::State& state) {
    PooledCrowd crowd;
    for (auto _ : state) {
        int visible = 0;
        for (const engine::MeshRenderer* renderer : crowd.scenes.FindComponents<engine::MeshRenderer>())
            visible += renderer->IsVisible() ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.counters["components"] = kMembers * kComponentsPerMember;
}
BENCHMARK(BM_RenderersByTreeWalk)->Unit(benchmark::kMicrosecond);

// What it does now: read the typed registry, kept as members switch on and off.
void BM_RenderersFromRegistry(benchmark::State& state) {
    PooledCrowd crowd;
    for (auto _ : state) {
        int visible = 0;
        for (const engine::MeshRenderer* renderer : crowd.scenes.GetRegistries().Of<engine::MeshRenderer>())
            visible += renderer->IsVisible() ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.counters["components"] = kMembers * kComponentsPerMember;
}
BENCHMARK(BM_RenderersFromRegistry)->Unit(benchmark::kMicrosecond);

// The price of keeping the registries: one pooled member switched on and off again, with no typed
// registry asked for (0) and with the six the frame reads (1).
void BM_MemberSwitchedOnAndOff(benchmark::State& state) {
    PooledCrowd crowd;
    if (state.range(0) != 0) {
        const engine::Registries& registries = crowd.scenes.GetRegistries();
        registries.Of<engine::MeshRenderer>();
        registries.Of<engine::TextLabel3D>();
        registries.Of<engine::ParticleEffect>();
        registries.Of<engine::Camera>();
        registries.Of<engine::Canvas>();
        registries.Of<engine::NavSurface>();
    }
    // An early member, so its renderers go into the middle of the lists rather than at their end.
    engine::GameObject& member = *crowd.members[kShown / 2];
    for (auto _ : state) {
        member.SetActive(false);
        member.SetActive(true);
    }
}
BENCHMARK(BM_MemberSwitchedOnAndOff)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
