#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/UiRect.h"
#include "game/frame/Game.h"
#include "game/shared/Window.h"
#include "game/ui/SettingsPagesConfig.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakePlayerControlService.h"
#include "tests/support/fakes/FakeStagesService.h"
#include "tests/support/fakes/FakeTranslationService.h"

namespace test {

/// A bare interface scene whose components are injected with fakes of the services they use.
class UiTestScene : public testing::Test {
protected:
    // Multiples of a power of two keep the sums of frame times exact.
    static constexpr float kDt = 1.0f / 16.0f;

    void SetUp() override {
        auto store = std::make_unique<engine::MemoryPrefs>();
        prefs = store.get();
        engine.SetPrefs(std::move(store));
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IClashingService>(clashing);
        container.BindInstance<game::IPlayerControlService>(control);
        container.BindInstance<game::ILightService>(light);
        container.BindInstance<game::ITranslationService>(translation);
        container.BindInstance(pages);
        ASSERT_TRUE(container.Compose());
        canvas = &engine.GetScenes().CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>().SetReferenceResolution({540.0f, 960.0f});
    }

    template <typename T>
    T& Injected(T& component) {
        EXPECT_TRUE(container.Inject(component));
        return component;
    }

    /// An object under `parent` (the canvas when null) with a rectangle of `size` at its centre.
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr,
                             engine::Vec2 size = {200.0f, 100.0f}) {
        engine::GameObject& object = (parent ? parent : canvas)->CreateChild(name);
        object.AddComponent<engine::UiRect>().SetSize(size);
        return object;
    }

    /// A closed window filling the screen: transparent, taking no input.
    game::Window& MakeWindow(const std::string& name, bool openOnStart = false) {
        engine::GameObject& object = Make(name, nullptr, {0.0f, 0.0f});
        object.GetComponent<engine::UiRect>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        auto& group = object.AddComponent<engine::FadingGroup>();
        group.SetAlpha(0.0f);
        group.SetInteractable(false);
        group.SetBlocksInput(false);
        object.SetActive(false);
        auto& window = Injected(object.AddComponent<game::Window>());
        window.openOnStart = openOnStart;
        object.SetActive(true);
        return window;
    }

    engine::FadingGroup& GroupOf(game::Window& window) { return *window.GetComponent<engine::FadingGroup>(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kDt);
    }
    /// Frames covering `seconds` of unscaled time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    // The fakes outlive the engine: components let go of them when the scenes go.
    FakeStagesService stages;
    FakeClashingService clashing;
    FakePlayerControlService control;
    FakeLightService light;
    FakeTranslationService translation;
    game::SettingsPagesConfig pages;
    engine::Engine engine;
    engine::Container container;
    engine::GameObject* canvas = nullptr;
    engine::MemoryPrefs* prefs = nullptr;
};

}  // namespace test
