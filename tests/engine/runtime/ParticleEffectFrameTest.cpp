/*
 * Drives a whole Engine frame by frame to pin down when a ParticleEffect occupies the registry's
 * Update list and how its elapsed time advances, both while its object is shown and while it is
 * pooled.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::ParticleEffect;

TEST(ParticleEffectFrames, AStillEffectCostsNoWalkAndAPlayedOneRunsItsDurationOnFrames) {
    engine::Engine engine;
    auto& burst = engine.GetScenes().CreateGameObject("Burst").AddComponent<ParticleEffect>();
    burst.SetDuration(0.5f);
    const engine::ComponentRegistry& registry = engine.GetScenes().GetComponentRegistry();
    EXPECT_EQ(registry.UpdateListSize(), 0u);

    burst.Play();
    EXPECT_EQ(registry.UpdateListSize(), 1u);
    for (int i = 0; i < 20; ++i)
        engine.Frame(1.0f / 60.0f);
    // Twenty frames of 1/60 s add up to about 0.333 s, short of the 0.5 s duration; the next
    // twenty would reach 0.667 s, so the effect ends among them and leaves the list.
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_NEAR(burst.Elapsed(), 20.0f / 60.0f, 1e-4f);
    for (int i = 0; i < 20; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(registry.UpdateListSize(), 0u);

    // Played while its object is pooled, it runs from the frame it is shown.
    burst.GetGameObject().SetActive(false);
    burst.Play();
    engine.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(burst.Elapsed(), 0.0f);
    burst.GetGameObject().SetActive(true);
    engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(burst.Elapsed(), 1.0f / 60.0f, 1e-6f);
}

}  // namespace
