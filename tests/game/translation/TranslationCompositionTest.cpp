/*
 * Starts the real game on its authored content and follows one press of the language button
 * through to the store and the labels. The layout builder adds the scene objects during startup,
 * the game injects their components, and the press then changes the language through the shared
 * service.
 */
#include <memory>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/Game.h"
#include "game/interfaces/ITranslationService.h"
#include "game/translation/TranslatableUILabel.h"
#include "game/translation/TranslationCurrentLanguageLabel.h"
#include "game/translation/TranslationNextLanguageButton.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(TranslationComposition, TheGameSceneInjectsItsLabelsAndButtonsFromTheAuthoredContent) {
    // Declared before the game, so it is still alive while the game, which was given a reference
    // to it, is destroyed.
    engine::Engine engine;
    auto store = std::make_unique<engine::MemoryPrefs>();
    auto* prefs = store.get();
    // A saved language fixes the starting point whatever the machine's own language is; one step
    // on from "en-us" is then "de-de".
    prefs->SetString("LANG", "en-us");
    engine.SetPrefs(std::move(store));
    // The authored records name content's templates and scenes, which are checked as they load.
    content::RegisterAll(engine);
    auto game = std::make_unique<game::Game>(engine, CROWDLIGHT_CONTENT_DIR);
    engine::TextLabel* label = nullptr;
    engine::TextLabel* name = nullptr;
    engine::Button* next = nullptr;
    // Runs later, when the game builds its scene. The three pointers stay null until then.
    game->SetLayoutBuilder([&](engine::Scene& scene) {
        auto& labelObject = scene.CreateGameObject("Continue label");
        label = &labelObject.AddComponent<engine::TextLabel>();
        labelObject.AddComponent<game::TranslatableUILabel>().translationCode = "CONTINUE";
        auto& nameObject = scene.CreateGameObject("Language name");
        name = &nameObject.AddComponent<engine::TextLabel>();
        nameObject.AddComponent<game::TranslationCurrentLanguageLabel>();
        auto& buttonObject = scene.CreateGameObject("Next language");
        next = &buttonObject.AddComponent<engine::Button>();
        buttonObject.AddComponent<game::TranslationNextLanguageButton>();
    });
    ASSERT_TRUE(game->Start());
    // The limit of ten frames makes a composition that never completes fail the assertion below
    // instead of looping forever.
    for (int i = 0; i < 10 && !game->IsComposed(); ++i)
        engine.Frame(kDt);
    ASSERT_TRUE(game->IsComposed());
    engine.Frame(kDt);
    ASSERT_TRUE(next->Invoke());
    // No frame runs after the press, so the store and both labels must be updated within Invoke
    // itself.
    EXPECT_EQ(prefs->GetString("LANG"), "de-de");
    EXPECT_EQ(label->Text(), "Weiter");
    EXPECT_EQ(name->Text(), "Deutsch");
    auto* service = game->GetContainer()->Resolve<game::ITranslationService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetTranslatedString("CONTINUE"), "Weiter");
}

}  // namespace
