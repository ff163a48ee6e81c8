#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"
#include "game/frame/Game.h"
#include "game/interfaces/ITranslationService.h"

namespace {

// Every interface text of the game scene, in every language of the table, measured in the game's own
// font the way the painter fits it: it stays inside its box and big enough to read.
TEST(LayoutTextFit, EveryLabelFitsItsBoxInEveryLanguageAndStaysReadable) {
    engine::Engine engine;
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
    content::RegisterAll(engine);
    game::Game game(engine, CROWDLIGHT_CONTENT_DIR);
    game.SetLayoutBuilder(content::BuildCoreLayout);
    ASSERT_TRUE(game.Start());
    for (int i = 0; i < 60 && !game.IsComposed(); ++i)
        engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(game.IsComposed());
    auto* translation = game.GetContainer()->Resolve<game::ITranslationService>();
    ASSERT_NE(translation, nullptr);

    const engine::GlRenderOptions options = content::LookAssets::RenderOptions(engine.GetAssets());
    const auto font = engine::FontAtlas::Load(options.fontPath, options.glyphRanges);
    ASSERT_NE(font, nullptr) << options.fontPath;
    const engine::MeasureText measure = [&](std::string_view text) { return font->Layout(text).Size(); };
    // The phone's shape the layout is drawn for; the canvas scales it evenly to any other.
    const engine::Vec2 screen(540.0f, 960.0f);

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
            const engine::Vec2 box = engine::UiLayout::Of(label->GetGameObject(), screen).local.size;
            const engine::FittedText fitted = engine::FitText(
                label->Text(), box, label->FontSize(), label->FontSize() * label->MinFontScale(), measure);
            const engine::Vec2 drawn = font->Layout(fitted.text).Size() * fitted.fontSize;
            EXPECT_LE(drawn.x, box.x + 0.5f);
            EXPECT_LE(drawn.y, box.y + 0.5f);
            EXPECT_GE(fitted.fontSize, label->FontSize() * 0.5f) << "shrunk past reading";
        }
        translation->ChangeLanguageToNext();
        // Labels take the new language in the frame's callbacks.
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_GE(seen.size(), 4u) << "every language of the table was seen";
}

}  // namespace
