#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "content/scenes/InterfaceKit.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"
#include "game/frame/Game.h"
#include "game/interfaces/ITranslationService.h"

namespace {

/// The game scene composed from the shipped content, measured in the game's own font the way the
/// painter fits its texts, on the phone's shape the layout is drawn for.
class LayoutTextFit : public testing::Test {
protected:
    void SetUp() override {
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        content::RegisterAll(engine);
        game = std::make_unique<game::Game>(engine, CROWDLIGHT_CONTENT_DIR);
        game->SetLayoutBuilder(content::BuildCoreLayout);
        ASSERT_TRUE(game->Start());
        for (int i = 0; i < 60 && !game->IsComposed(); ++i)
            engine.Frame(1.0f / 60.0f);
        ASSERT_TRUE(game->IsComposed());
        translation = game->GetContainer()->Resolve<game::ITranslationService>();
        ASSERT_NE(translation, nullptr);
        const engine::GlRenderOptions options = content::LookAssets::RenderOptions(engine.GetAssets());
        font = engine::FontAtlas::Load(options.fontPath, options.glyphRanges);
        ASSERT_NE(font, nullptr) << options.fontPath;
        measure = [this](std::string_view text) { return font->Layout(text).Size(); };
    }

    engine::FittedText Fit(const engine::TextLabel& label, engine::Vec2& box) const {
        box = engine::UiLayout::Of(label.GetGameObject(), kScreen).local.size;
        return engine::FitText(label.Text(), box, label.FontSize(), label.FontSize() * label.MinFontScale(),
                               measure);
    }

    /// Steps through the languages until `name` is current; false when the table has no such language.
    bool SwitchTo(const std::string& name) {
        for (int step = 0; step < 16; ++step) {
            if (translation->GetTranslatedString("LANGUAGE_NAME") == name)
                return true;
            translation->ChangeLanguageToNext();
            // Labels take the new language in the frame's callbacks.
            engine.Frame(1.0f / 60.0f);
        }
        return false;
    }

    // The phone's shape the layout is drawn for; the canvas scales it evenly to any other.
    static constexpr engine::Vec2 kScreen{540.0f, 960.0f};

    engine::Engine engine;
    std::unique_ptr<game::Game> game;
    game::ITranslationService* translation = nullptr;
    std::unique_ptr<engine::FontAtlas> font;
    engine::MeasureText measure;
};

// Every interface text of the game scene, in every language of the table: it stays inside its box and
// big enough to read.
TEST_F(LayoutTextFit, EveryLabelFitsItsBoxInEveryLanguageAndStaysReadable) {
    std::vector<std::string> seen;
    for (int step = 0; step < 16; ++step) {
        const std::string language = translation->GetTranslatedString("LANGUAGE_NAME");
        if (std::find(seen.begin(), seen.end(), language) != seen.end())
            break;
        seen.push_back(language);
        for (engine::TextLabel* label : engine.GetScenes().FindComponents<engine::TextLabel>(true)) {
            if (label->Text().empty())
                continue;
            SCOPED_TRACE(language + ": \"" + label->Text() + "\" in " + label->GetGameObject().GetName());
            engine::Vec2 box;
            const engine::FittedText fitted = Fit(*label, box);
            const engine::Vec2 drawn = font->Layout(fitted.text).Size() * fitted.fontSize;
            EXPECT_LE(drawn.x, box.x + 0.5f);
            EXPECT_LE(drawn.y, box.y + 0.5f);
            EXPECT_GE(fitted.fontSize, label->FontSize() * 0.5f) << "shrunk past reading";
            EXPECT_GE(fitted.fontSize, content::kit::kSmallestType) << "small print";
        }
        translation->ChangeLanguageToNext();
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_GE(seen.size(), 4u) << "every language of the table was seen";
}

// The settings' terms button in German holds one long word and in French two: each takes two lines at
// a size read at a glance, never one line of small print.
TEST_F(LayoutTextFit, ALongTranslatedCaptionWrapsOntoTwoLinesRatherThanShrinkingToSmallPrint) {
    struct Case {
        const char* language;
        const char* firstLine;
    };
    for (const Case& c : {Case{"Deutsch", "Nutzungs-"}, Case{"Français", "Conditions"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SwitchTo(c.language));
        engine::Scene* core = engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName);
        ASSERT_NE(core, nullptr);
        engine::GameObject* terms = core->Find("TermsButton");
        ASSERT_NE(terms, nullptr);
        const auto* caption = terms->GetComponentInChildren<engine::TextLabel>(true);
        ASSERT_NE(caption, nullptr);
        engine::Vec2 box;
        const engine::FittedText fitted = Fit(*caption, box);
        EXPECT_EQ(std::count(fitted.text.begin(), fitted.text.end(), '\n'), 1) << fitted.text;
        EXPECT_EQ(fitted.text.substr(0, fitted.text.find('\n')), c.firstLine);
        EXPECT_GE(fitted.fontSize, content::kit::kSmallestType);
        EXPECT_GE(fitted.fontSize, caption->FontSize() * 0.6f) << "wrapped before it shrank far";
    }
}

}  // namespace
