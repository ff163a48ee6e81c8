#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/RenderedImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/frame/Game.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/shared/StageConfig.h"
#include "game/shared/Window.h"
#include "game/translation/TranslationPrefsStrings.h"
#include "game/ui/CurrentStageLabel.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/StartGameButton.h"

namespace {

using engine::Color;
using engine::RenderedImage;
using engine::Vec2;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kStartLanguage = "en-us";
// Far more languages than the table will ever hold; a switch that never comes round stops here.
constexpr int kLanguageLimit = 32;
// The Core scene loads asynchronously and the first stage spawns right after; a second covers both.
constexpr int kStartupFrameLimit = 60;
// The menu fades in over a third of a second from the spawn; half a second more shows it settled.
constexpr int kFramesAfterSpawn = 30;

// Flat fills come back within a step or two of 8-bit rounding; the tolerance also allows for blending.
constexpr float kFillTolerance = 0.06f;
// Glyph edges are blended with what lies under them, so text pixels are only near the label's colour.
constexpr float kTextTolerance = 0.2f;

/// The offscreen window every test of this file draws into; null where no GL context can be made.
engine::SdlWindow* MenuWindow() {
    // Made once and kept to the end of the process: contexts are slow to make, and the GL driver it
    // loads stays loaded for the leak check.
    static engine::SdlWindow* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return engine::SdlWindow::Create(kWidth, kHeight, "main menu test").release();
    }();
    return window;
}

/// Whole pixels, from the bottom-left like the read-back image; the upper bounds are outside.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
    PixelBox Inset(int n) const { return {x0 + n, y0 + n, x1 - n, y1 - n}; }
    PixelBox Clipped() const {
        return {std::max(0, x0), std::max(0, y0), std::min(kWidth, x1), std::min(kHeight, y1)};
    }
};

/// The pixels whose centres lie inside the rectangle.
PixelBox Pixels(const engine::ScreenRect& rect) {
    const Vec2 max = rect.Max();
    return PixelBox{static_cast<int>(std::lround(rect.min.x)), static_cast<int>(std::lround(rect.min.y)),
                    static_cast<int>(std::lround(max.x)), static_cast<int>(std::lround(max.y))}
        .Clipped();
}

/// Four strips around the box, `gap` pixels away from it and `width` wide.
std::vector<PixelBox> Surround(const PixelBox& box, int gap, int width) {
    const PixelBox outer{box.x0 - gap - width, box.y0 - gap - width, box.x1 + gap + width,
                         box.y1 + gap + width};
    return {PixelBox{outer.x0, box.y1 + gap, outer.x1, outer.y1}.Clipped(),
            PixelBox{outer.x0, outer.y0, outer.x1, box.y0 - gap}.Clipped(),
            PixelBox{outer.x0, box.y0 - gap, box.x0 - gap, box.y1 + gap}.Clipped(),
            PixelBox{box.x1 + gap, box.y0 - gap, outer.x1, box.y1 + gap}.Clipped()};
}

bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

int CountNear(const RenderedImage& image, const PixelBox& box, Color color, float tolerance) {
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (Near(image.At(x, y), color, tolerance))
                ++count;
    return count;
}

float ShareNear(const RenderedImage& image, const std::vector<PixelBox>& boxes, Color color,
                float tolerance) {
    int count = 0;
    int area = 0;
    for (const PixelBox& box : boxes) {
        count += CountNear(image, box, color, tolerance);
        area += box.Area();
    }
    return area > 0 ? static_cast<float>(count) / static_cast<float>(area) : 0.0f;
}

/// Pixels near the ink in one frame and not in the other, and the box around them.
struct Ink {
    int count = 0;
    PixelBox bounds{kWidth, kHeight, 0, 0};
};

Ink InkOnlyIn(const RenderedImage& with, const RenderedImage& without, const PixelBox& box, Color ink) {
    Ink found;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (Near(with.At(x, y), ink, kTextTolerance) && !Near(without.At(x, y), ink, kTextTolerance)) {
                ++found.count;
                found.bounds = {std::min(found.bounds.x0, x), std::min(found.bounds.y0, y),
                                std::max(found.bounds.x1, x + 1), std::max(found.bounds.y1, y + 1)};
            }
    return found;
}

std::string Describe(Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return text;
}

std::string Describe(const PixelBox& box) {
    return "[" + std::to_string(box.x0) + ", " + std::to_string(box.y0) + ")-(" + std::to_string(box.x1) +
           ", " + std::to_string(box.y1) + ")";
}

/// The real game as the window runs it — authored content, the Core scene with its interface, an
/// in-memory store — drawn offscreen up to its main menu.
class RenderMainMenuTest : public testing::Test {
protected:
    RenderMainMenuTest() : game(engine, CROWDLIGHT_CONTENT_DIR) {}

    void SetUp() override {
        engine::SdlWindow* window = MenuWindow();
        if (!window)
            GTEST_SKIP() << "No OpenGL context could be made here (no video driver or GL library); the "
                            "menu is drawn with SDL_VIDEODRIVER=offscreen and mesa, or a display.";
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        // The machine's language would otherwise choose the table's column.
        prefs->SetString(game::TranslationPrefsStrings::kLanguage, kStartLanguage);
        engine.SetPrefs(std::move(prefs));
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        auto backend =
            engine::WindowRenderer::Create(*window, content::LookAssets::RenderOptions(engine.GetAssets()));
        ASSERT_NE(backend, nullptr) << "the renderer starts on the window's context";
        renderer = backend.get();
        engine.SetRenderBackend(std::move(backend));

        content::RegisterAll(engine);
        game.SetLayoutBuilder(content::BuildCoreLayout);
        game.OnComposed().Subscribe(this, [this](engine::Container& container) {
            if (auto* stages = container.Resolve<game::IStagesService>())
                stages->OnStageSpawned().Subscribe(this, [this](int, const game::StageConfig&) { ++spawns; });
        });
        ASSERT_TRUE(game.Start());
        for (int i = 0; i < kStartupFrameLimit && spawns == 0 && !game.CompositionFailed(); ++i)
            Frames(1);
        ASSERT_TRUE(game.IsComposed()) << "the Core scene composes with its interface";
        ASSERT_EQ(spawns, 1) << "the first stage spawns once on start";
        Frames(kFramesAfterSpawn);

        auto* menuWindow = Only<game::MainMenuWindow>();
        ASSERT_NE(menuWindow, nullptr);
        game::Window* menu = menuWindow->GetComponent<game::Window>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsOpened());
        ASSERT_GE(menu->AnimationTimer(), 1.0f) << "the menu has faded in fully";
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrameSeconds);
    }

    /// The one component of this type the layout authors; null, with a failure, for none or several.
    template <typename T>
    T* Only() {
        const std::vector<T*> found = engine.GetScenes().FindComponents<T>(true);
        EXPECT_EQ(found.size(), 1u);
        return found.size() == 1 ? found.front() : nullptr;
    }

    /// The menu's stage label (the HUD and the result screen show the stage too).
    game::CurrentStageLabel* MenuStageLabel() {
        std::vector<game::CurrentStageLabel*> inMenu;
        for (game::CurrentStageLabel* label :
             engine.GetScenes().FindComponents<game::CurrentStageLabel>(true))
            for (const engine::GameObject* o = &label->GetGameObject(); o; o = o->GetParent())
                if (o->GetComponent<game::MainMenuWindow>())
                    inMenu.push_back(label);
        EXPECT_EQ(inMenu.size(), 1u);
        return inMenu.size() == 1 ? inMenu.front() : nullptr;
    }

    template <typename T>
    T* Service() {
        engine::Container* container = game.GetContainer();
        return container && container->IsBound<T>() ? container->Resolve<T>() : nullptr;
    }

    RenderedImage Frame() {
        RenderedImage image = renderer->ReadPixels();
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        return image;
    }

    PixelBox OnScreen(const engine::Component& component) {
        const auto* rect = component.GetComponent<engine::UiRect>();
        EXPECT_NE(rect, nullptr) << component.GetGameObject().GetName() << " is laid out";
        return rect ? Pixels(rect->ComputeScreenRect({kWidth, kHeight})) : PixelBox{};
    }

    void Save(const RenderedImage& image, const char* name) {
        if (const char* dir = std::getenv("CROWDLIGHT_RENDER_DUMP"))
            image.SavePng(std::string(dir) + "/" + name + ".png");
    }

    engine::Engine engine;
    game::Game game;
    engine::GlRenderBackend* renderer = nullptr;
    int spawns = 0;
};

TEST_F(RenderMainMenuTest, TheStartButtonIsPaintedInItsColourWhereItIsLaidOut) {
    auto* startButton = Only<game::StartGameButton>();
    ASSERT_NE(startButton, nullptr);
    auto& start = *startButton;
    // A raised button: its face stands on its own image, the darker base that shows along the bottom.
    const auto* base = start.GetComponent<engine::Image>();
    ASSERT_NE(base, nullptr) << "the start button stands on a coloured base";
    const engine::GameObject* faceObject = nullptr;
    for (std::size_t i = 0; i < start.GetGameObject().ChildCount(); ++i)
        if (start.GetGameObject().GetChild(i).GetName() == "Face")
            faceObject = &start.GetGameObject().GetChild(i);
    ASSERT_NE(faceObject, nullptr);
    const auto* face = faceObject->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr) << "the start button's face is a coloured rectangle";
    const Color authored = face->GetColor();
    const PixelBox box = OnScreen(start);
    ASSERT_GT(box.Area(), 2000) << "a button a thumb can hit: " << Describe(box);

    const RenderedImage frame = Frame();
    Save(frame, "main_menu");
    // The caption and its picture lie over the middle of the face, and its corners are round, so the
    // colour dominates rather than fills it.
    const float inside = ShareNear(frame, {box.Inset(2)}, authored, kFillTolerance);
    EXPECT_GT(inside, 0.6f) << "button " << Describe(box) << " in " << Describe(authored);
    const float around = ShareNear(frame, Surround(box, 3, 12), authored, kFillTolerance);
    EXPECT_LT(around, 0.1f) << "the world around the button is not in its colour";

    // The edges sit where the layout says, within a pixel of rounding, away from the round corners.
    const int midX0 = box.x0 + (box.x1 - box.x0) / 4;
    const int midX1 = box.x1 - (box.x1 - box.x0) / 4;
    const int midY0 = box.y0 + (box.y1 - box.y0) / 3;
    const int midY1 = box.y1 - (box.y1 - box.y0) / 4;
    for (const PixelBox& edge :
         {PixelBox{box.x0 + 1, midY0, box.x0 + 3, midY1}, PixelBox{box.x1 - 3, midY0, box.x1 - 1, midY1},
          PixelBox{midX0, box.y1 - 3, midX1, box.y1 - 1}})
        EXPECT_GT(ShareNear(frame, {edge}, authored, kFillTolerance), 0.9f)
            << "inner edge " << Describe(edge);
    const PixelBox bottom{midX0, box.y0 + 1, midX1, box.y0 + 3};
    EXPECT_GT(ShareNear(frame, {bottom}, base->GetColor(), kFillTolerance), 0.9f)
        << "the base along the bottom " << Describe(bottom);
}

TEST_F(RenderMainMenuTest, TheStageLabelReadsTheFirstStageAndItsTextIsDrawnInItsRectangle) {
    if (!std::filesystem::exists(engine::FontAtlas::kDefaultFontPath))
        GTEST_SKIP() << "No font at " << engine::FontAtlas::kDefaultFontPath << ", so no text is drawn here.";
    auto* currentStageLabel = MenuStageLabel();
    ASSERT_NE(currentStageLabel, nullptr);
    auto& stageLabel = *currentStageLabel;
    auto* label = stageLabel.GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    auto* translation = Service<game::ITranslationService>();
    ASSERT_NE(translation, nullptr);

    ASSERT_FALSE(stageLabel.prefixTranslationCode.empty()) << "the prefix is authored as a translation code";
    const std::string prefix = translation->GetTranslatedString(stageLabel.prefixTranslationCode);
    EXPECT_NE(prefix, stageLabel.prefixTranslationCode) << "the table translates the prefix";
    EXPECT_EQ(label->Text(), prefix + " 1") << "a first-time player sees stage one";

    const PixelBox box = OnScreen(stageLabel);
    const Color ink = label->GetColor();
    const RenderedImage shown = Frame();
    const int textPixels = CountNear(shown, box, ink, kTextTolerance);
    // "Level 1" at this size covers a few percent of its rectangle.
    EXPECT_GT(textPixels, box.Area() / 50) << "text in " << Describe(ink) << " inside " << Describe(box);
    EXPECT_LT(textPixels, box.Area() / 2) << "glyphs, not a filled rectangle";

    stageLabel.GetGameObject().SetActive(false);
    Frames(1);
    const RenderedImage hidden = Frame();
    Save(hidden, "main_menu_without_stage_label");
    // The track's lane marking runs under the label in much the same colour, so a little stays.
    const int leftOver = CountNear(hidden, box, ink, kTextTolerance);
    EXPECT_LT(leftOver, textPixels / 4) << "switched off, the label's text is gone";

    const Ink glyphs = InkOnlyIn(shown, hidden, box, ink);
    EXPECT_GT(glyphs.count, box.Area() / 50);
    const Vec2 centre{(glyphs.bounds.x0 + glyphs.bounds.x1) * 0.5f,
                      (glyphs.bounds.y0 + glyphs.bounds.y1) * 0.5f};
    const Vec2 boxCentre{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
    EXPECT_NEAR(centre.x, boxCentre.x, (box.x1 - box.x0) * 0.1f) << "the text is centred in its rectangle";
    EXPECT_NEAR(centre.y, boxCentre.y, (box.y1 - box.y0) * 0.25f) << "the text is centred in its rectangle";

    stageLabel.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_GT(CountNear(Frame(), box, ink, kTextTolerance), textPixels * 9 / 10) << "and back when on again";
}

TEST_F(RenderMainMenuTest, EveryLanguageOfTheSwitchWritesTheStageLabelInIt) {
    auto* currentStageLabel = MenuStageLabel();
    ASSERT_NE(currentStageLabel, nullptr);
    auto& stageLabel = *currentStageLabel;
    auto* label = stageLabel.GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    auto* translation = Service<game::ITranslationService>();
    ASSERT_NE(translation, nullptr);
    std::string language = kStartLanguage;
    translation->OnLanguageChanged().Subscribe(this, [&](const std::string& code) { language = code; });
    const std::string first = label->Text();

    // Round the whole list back to the first language; some languages share the word, not all.
    std::vector<std::string> texts;
    for (int step = 0; step < kLanguageLimit && (step == 0 || language != kStartLanguage); ++step) {
        translation->ChangeLanguageToNext();
        Frames(1);
        EXPECT_EQ(label->Text(), translation->GetTranslatedString(stageLabel.prefixTranslationCode) + " 1")
            << "in " << language;
        texts.push_back(label->Text());
    }
    translation->OnLanguageChanged().Unsubscribe(this);
    EXPECT_EQ(language, kStartLanguage) << "the switch comes round to the first language";
    EXPECT_GT(texts.size(), 1u) << "the table holds more than one language";
    EXPECT_EQ(texts.back(), first);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t != first; }))
        << "some language writes the label differently";
}

}  // namespace
