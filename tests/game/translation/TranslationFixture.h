#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/frame/Game.h"
#include "game/interfaces/ITranslationService.h"
#include "game/translation/TranslationInstaller.h"
#include "game/translation/TranslationService.h"

namespace test {

/// Three languages, each row's text marked with its language so a mix-up shows.
inline const char* kThreeLanguages =
    "KEY;en-us;de-de;fr-fr\n"
    "LANGUAGE_NAME;English;Deutsch;Francais\n"
    "HELLO;Hello;Hallo;Bonjour";

/// The language service composed by the real container from its installer, over an in-memory store.
class TranslationFixture {
public:
    explicit TranslationFixture(std::string table = kThreeLanguages) {
        auto store = std::make_unique<engine::MemoryPrefs>();
        prefs = store.get();
        engine.SetPrefs(std::move(store));
        engine.GetApplication().SetSystemLanguageOverride("Japanese");
        installer.config.SetTableText(std::move(table), "test.csv");
    }

    void Expect(std::string language, std::string code) {
        game::KeltCountryCode entry;
        entry.language = std::move(language);
        entry.code = std::move(code);
        installer.config.expectedLanguages.push_back(entry);
    }

    /// Composes and asks for the service, which picks the language as it is made.
    game::TranslationService* Service() {
        if (!container.IsComposed()) {
            game::Game::BindFacilities(container, engine);
            container.Install(installer);
            if (!container.Compose())
                return nullptr;
        }
        return static_cast<game::TranslationService*>(container.Resolve<game::ITranslationService>());
    }

    // Outlives the engine, so scene components still reach the service when their scene goes.
    engine::Container container;
    engine::Engine engine;
    engine::MemoryPrefs* prefs = nullptr;
    game::TranslationInstaller installer;
};

}  // namespace test
