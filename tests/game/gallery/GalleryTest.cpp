#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Gallery.h"
#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/RenderedImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"
#include "game/frame/Game.h"
#include "game/gold/EarnedGoldAmountLabelView.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/presentation/CameraView.h"
#include "game/presentation/ClashBannerView.h"
#include "game/presentation/EnvironmentConfig.h"
#include "game/presentation/EnvironmentService.h"
#include "game/redlight/LightConfig.h"
#include "game/redlight/LightView3D.h"
#include "game/run/CounterView.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/StageConfig.h"
#include "game/shared/Window.h"
#include "game/translation/TranslationPrefsStrings.h"
#include "game/ui/LightCountdownTextView.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/StartGameButton.h"

namespace {

using engine::Color;
using engine::RenderedImage;
using engine::Vec2;
using engine::Vec3;

// A portrait screen of 9 to 16. The pixel thresholds in the tests are absolute counts for this
// size and have to be revised along with it.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Six minutes of play at 60 frames a second, 21600 frames, after which the run gives up and
// unreached moments are left out.
constexpr long long kFrameLimit = 60LL * 60 * 6;
// A counter's line may stand this share of the screen's height at most: readable, never a wall.
constexpr float kCounterShare = 0.12f;
// The share of both crowds' members that must stand inside the frame during the clash.
constexpr float kCrowdInFrame = 0.9f;

/// What a check needs of one moment: its frame, and where things stood on screen then.
struct Moment {
    RenderedImage frame;
    int playerMembers = 0;
    int playerInFrame = 0;
    int rivalMembers = 0;
    int rivalInFrame = 0;
    float tallestCounter = 0.0f;
    int lightLenses = 0;
    int lensesAboveTrack = 0;
    engine::ScreenRect startButton;
    engine::ScreenRect countdown;
    bool bannerShown = false;
    engine::ScreenRect banner;
    int bannerPlayer = -1;
    int bannerRival = -1;
    std::string bannerPlayerText;
    std::string bannerRivalText;
    // Members standing inside the banner's box on screen: it must cover nothing of the crowds.
    int membersUnderBanner = 0;
    engine::Color clearColor;
    std::string environment;
    // The result's earned gold, and the buttons of the window it stands in.
    bool earnedGoldShown = false;
    engine::ScreenRect earnedGold;
    std::string earnedGoldText;
    std::vector<std::pair<std::string, engine::ScreenRect>> resultButtons;
    // The menu's title and level pill, and where the light's lenses stand on screen.
    std::optional<engine::ScreenRect> menuTitle;
    std::optional<engine::ScreenRect> menuPill;
    std::vector<Vec2> lenses;
};

// The comparisons are strict, so boxes that merely share an edge do not overlap: one from 0 to 10
// and one from 10 to 20 fail at 10 < 10.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// Compares channels with each other as well as with a floor, so shading does not change the
// verdict much: (0.2, 0.4, 0.9) passes, as 0.9 exceeds both 0.32 and 0.48, while white fails on
// the ratios.
bool IsPlayerBlue(Color c) {
    return c.b > 0.45f && c.b > c.r * 1.6f && c.b > c.g * 1.2f;
}
bool IsRivalRed(Color c) {
    return c.r > 0.45f && c.r > c.g * 2.0f && c.r > c.b * 2.0f;
}
// Stricter than IsRivalRed: the lamp and the red lettering are bright, so fixed limits are enough
// and darker reds are left out.
bool IsLampRed(Color c) {
    return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f;
}
bool IsLampGreen(Color c) {
    return c.g > 0.7f && c.r < 0.5f && c.b < 0.5f;
}
// Looser in brightness than IsLampGreen but bound by ratios, which lets the shaded parts of the
// button's face count too.
bool IsFaceGreen(Color c) {
    return c.g > 0.5f && c.g > c.r * 1.5f && c.g > c.b * 1.3f;
}
bool IsWhite(Color c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
bool IsDark(Color c) {
    return c.r < 0.2f && c.g < 0.2f && c.b < 0.25f;
}
// Confetti is paper in strong colours; the dimmed world under the result screen has none so strong.
bool IsConfetti(Color c) {
    // The gap between the strongest and weakest channel measures how colourful a pixel is. White
    // or grey gives 0 whatever its brightness, and (0.9, 0.2, 0.2) gives 0.7.
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high > 0.4f && high - low > 0.3f;
}

template <typename Match>
int Count(const RenderedImage& image, int x0, int y0, int x1, int y1, Match match) {
    // The upper bounds are exclusive, so neighbouring areas share no pixel. The area is clipped to
    // the image, and one that is empty or wholly outside counts 0.
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            if (match(image.At(x, y)))
                ++count;
    return count;
}

template <typename Match>
int Count(const RenderedImage& image, const engine::ScreenRect& rect, Match match) {
    // The casts drop fractions, so a box edge at 10.7 counts from pixel 10.
    return Count(image, static_cast<int>(rect.min.x), static_cast<int>(rect.min.y),
                 static_cast<int>(rect.Max().x), static_cast<int>(rect.Max().y), match);
}

/// The whole game as the window runs it, played by the bot through the gallery's moments once for
/// every test of the binary: they take a few seconds of play.
class Gallery {
public:
    // The first call plays the whole game and later ones return the same object. It is not
    // deleted, so its engine, window and renderer stay alive for as long as the tests use them.
    static Gallery& Get() {
        static Gallery* gallery = new Gallery();
        return *gallery;
    }

    bool available = false;
    std::string folder;
    std::vector<std::string> missing;
    std::map<std::string, Moment> moments;
    engine::Engine engine;
    std::unique_ptr<game::Game> game;

    template <typename T>
    T* Find() {
        // Null when there is no container yet or T is not bound in it. Callers such as Record
        // check for that, as they may run at a moment when a service is absent.
        engine::Container* container = game->GetContainer();
        return container && container->IsBound<T>() ? container->Resolve<T>() : nullptr;
    }

private:
    Gallery() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        _window = engine::SdlWindow::Create(kWidth, kHeight, "gallery test");
        if (!_window)
            return;
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        prefs->SetString(game::TranslationPrefsStrings::kLanguage, "en-us");
        engine.SetPrefs(std::move(prefs));
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        auto bot = std::make_unique<app::Bot>(engine, 0.3f);
        app::Bot& player = *bot;
        engine.SetInputSource(std::move(bot));
        auto renderer =
            engine::WindowRenderer::Create(*_window, content::LookAssets::RenderOptions(engine.GetAssets()));
        if (!renderer)
            return;
        // The pictures and gallery.json go where asked, else beside the other scratch files of the run.
        const char* dump = std::getenv("CROWDLIGHT_RENDER_DUMP");
        folder = dump ? std::string(dump)
                      : (std::filesystem::temp_directory_path() /
                         ("crowdlight-gallery-test-" + std::to_string(::getpid())))
                            .string();
        _gallery = std::make_unique<app::Gallery>(engine, folder);
        engine.SetRenderBackend(_gallery->Wrap(std::move(renderer)));
        _gallery->SetListener(
            [this](const std::string& name, const RenderedImage& frame) { Record(name, frame); });

        content::RegisterAll(engine);
        game = std::make_unique<game::Game>(engine, CROWDLIGHT_CONTENT_DIR);
        game->SetLayoutBuilder(content::BuildCoreLayout);
        game->OnComposed().Subscribe(this, [this, &player](engine::Container& container) {
            player.Attach(container);
            _gallery->Attach(container);
        });
        if (!game->Start())
            return;
        for (long long i = 0;
             i < kFrameLimit && !_gallery->IsDone() && !_gallery->Failed() && !game->CompositionFailed(); ++i)
            engine.Frame(1.0f / 60.0f);
        missing = _gallery->Missing();
        available = true;
    }

    // Projects a world point to pixels with the same steps as the renderer, so positions can be
    // compared with the picture. There is no result without a camera or for a point behind it.
    std::optional<Vec2> ToScreen(const Vec3& world) {
        auto* cameras = Find<game::ICameraService>();
        if (!cameras || !cameras->CameraView() || !cameras->CameraView()->cameraObject)
            return std::nullopt;
        const engine::Camera& camera = *cameras->CameraView()->cameraObject;
        const engine::Transform& t = camera.GetTransform();
        // The renderer's projection: the world looks down +z, GL's eye space down −z.
        const glm::mat4 cameraToWorld =
            glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
        // Reversing z turns the game's forward direction into the one glm::perspective expects;
        // without it the points in front of the camera would count as behind it.
        const glm::mat4 flip = glm::scale(glm::mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
        const glm::mat4 projection =
            glm::perspective(glm::radians(camera.FieldOfView()), static_cast<float>(kWidth) / kHeight,
                             camera.NearClipPlane(), camera.FarClipPlane());
        // Read from right to left: world to camera, z reversed, then projected.
        const glm::vec4 clip = projection * flip * glm::inverse(cameraToWorld) * glm::vec4(world, 1.0f);
        // At or behind the camera's plane the division by w would fail or mirror the point into
        // the picture.
        if (clip.w <= 0.0f)
            return std::nullopt;
        // After the division the screen spans -1 to 1 on both axes. The centre, 0, becomes 0.5 of
        // each side, which is pixel (270, 480).
        return Vec2((clip.x / clip.w * 0.5f + 0.5f) * kWidth, (clip.y / clip.w * 0.5f + 0.5f) * kHeight);
    }

    // A point that could not be projected counts as outside.
    static bool Inside(const std::optional<Vec2>& at) {
        return at && at->x >= 0.0f && at->x < kWidth && at->y >= 0.0f && at->y < kHeight;
    }

    // Adds to the two counters, so the caller passes them in at 0. Each member is judged by its
    // position alone, not by its outline; one standing off screen still counts as a member.
    void CountCrowd(const game::CrowdMap& crowd, int& members, int& inFrame) {
        for (const game::CharacterView* view : crowd.Views()) {
            if (!view || view->IsDead() || !view->gameObjectCached ||
                !view->gameObjectCached->ActiveInHierarchy())
                continue;
            ++members;
            if (Inside(ToScreen(view->transformCached->Position())))
                ++inFrame;
        }
    }

    void Record(const std::string& name, const RenderedImage& frame) {
        Moment m;
        m.frame = frame;
        if (auto* player = Find<game::IPlayerService>())
            CountCrowd(player->Characters(), m.playerMembers, m.playerInFrame);
        if (auto* rival = Find<game::IEnemyService>())
            CountCrowd(rival->Characters(), m.rivalMembers, m.rivalInFrame);
        auto* cameras = Find<game::ICameraService>();
        const Vec3 up =
            cameras && cameras->CameraView() && cameras->CameraView()->cameraObject
                ? cameras->CameraView()->cameraObject->GetTransform().Rotation() * Vec3(0.0f, 1.0f, 0.0f)
                : Vec3(0.0f, 1.0f, 0.0f);
        for (game::CounterView* counter : engine.GetScenes().FindComponents<game::CounterView>()) {
            const engine::TextLabel3D* label = counter->textMeshCached;
            if (!counter->IsShown() || !label || !label->IsActiveAndEnabled())
                continue;
            const Vec3 at = label->GetTransform().Position();
            const float height = label->Size() * label->GetTransform().LossyScale().y;
            const auto bottom = ToScreen(at);
            const auto top = ToScreen(at + up * height);
            if (bottom && top)
                m.tallestCounter = std::max(m.tallestCounter, std::abs(top->y - bottom->y) / kHeight);
        }
        // The lenses of the light on its gantry, as the light's own view holds and draws them.
        for (game::LightView3D* light : engine.GetScenes().FindComponents<game::LightView3D>())
            for (engine::MeshRenderer* lens : light->lenses) {
                if (lens == nullptr || !lens->IsVisible())
                    continue;
                ++m.lightLenses;
                const auto at = ToScreen(lens->GetTransform().Position());
                if (Inside(at))
                    m.lenses.push_back(*at);
                if (Inside(at) && at->y > kHeight * 0.5f)
                    ++m.lensesAboveTrack;
            }
        const Vec2 screen(kWidth, kHeight);
        for (auto* menu : engine.GetScenes().FindComponents<game::MainMenuWindow>()) {
            if (const engine::GameObject* title = menu->GetGameObject().FindChild("Title"))
                m.menuTitle = engine::UiLayout::Of(*title, screen).OnScreen();
            if (const engine::GameObject* pill = menu->GetGameObject().FindChild("StagePill"))
                m.menuPill = engine::UiLayout::Of(*pill, screen).OnScreen();
        }
        for (auto* start : engine.GetScenes().FindComponents<game::StartGameButton>())
            m.startButton = engine::UiLayout::Of(start->GetGameObject(), screen).OnScreen();
        for (auto* countdown : engine.GetScenes().FindComponents<game::LightCountdownTextView>())
            m.countdown = engine::UiLayout::Of(countdown->GetGameObject(), screen).OnScreen();
        for (auto* banner : engine.GetScenes().FindComponents<game::ClashBannerView>()) {
            m.bannerShown = banner->IsShown() && banner->plate && banner->plate->ActiveInHierarchy();
            if (banner->plate)
                m.banner = engine::UiLayout::Of(*banner->plate, screen).OnScreen();
            m.bannerPlayer = banner->PlayerCount();
            m.bannerRival = banner->RivalCount();
            if (banner->playerText && banner->rivalText) {
                m.bannerPlayerText = banner->playerText->Text();
                m.bannerRivalText = banner->rivalText->Text();
            }
        }
        if (m.bannerShown) {
            const auto under = [&](const game::CrowdMap& crowd) {
                for (const game::CharacterView* view : crowd.Views()) {
                    if (!view || !view->IsLiving())
                        continue;
                    const auto at = ToScreen(view->transformCached->Position());
                    if (at && at->x >= m.banner.min.x && at->x <= m.banner.Max().x &&
                        at->y >= m.banner.min.y && at->y <= m.banner.Max().y)
                        ++m.membersUnderBanner;
                }
            };
            if (auto* player = Find<game::IPlayerService>())
                under(player->Characters());
            if (auto* rival = Find<game::IEnemyService>())
                under(rival->Characters());
        }
        for (auto* earned : engine.GetScenes().FindComponents<game::EarnedGoldAmountLabelView>()) {
            const engine::GameObject& object = earned->GetGameObject();
            auto* window = object.GetComponentInParent<game::Window>();
            if (!object.ActiveInHierarchy() || !window || !window->IsOpened())
                continue;
            m.earnedGoldShown = true;
            m.earnedGold = engine::UiLayout::Of(object, screen).OnScreen();
            if (auto* label = object.GetComponent<engine::TextLabel>())
                m.earnedGoldText = label->Text();
            for (engine::Button* button : window->GetGameObject().GetComponentsInChildren<engine::Button>())
                m.resultButtons.emplace_back(
                    button->GetGameObject().GetName(),
                    engine::UiLayout::Of(button->GetGameObject(), screen).OnScreen());
        }
        if (cameras && cameras->CameraView() && cameras->CameraView()->cameraObject)
            m.clearColor = cameras->CameraView()->cameraObject->BackgroundColor();
        if (auto* stages = Find<game::IStagesService>())
            m.environment = stages->CurrentStage().environment;
        moments[name] = std::move(m);
    }

    std::unique_ptr<engine::SdlWindow> _window;
    std::unique_ptr<app::Gallery> _gallery;
};

class GalleryTest : public testing::Test {
protected:
    // The first test to get here pays for the whole run. Skipping in SetUp keeps the test body
    // from running on moments that were not drawn.
    void SetUp() override {
        if (!Gallery::Get().available)
            GTEST_SKIP()
                << "No OpenGL context could be made here (no video driver or GL library); the gallery "
                   "is drawn with SDL_VIDEODRIVER=offscreen and mesa, or a display.";
    }
    // A missing moment fails the test but still returns an empty Moment, so the remaining checks
    // run and report. The empty one is static because a reference to it is handed out.
    const Moment& At(const std::string& name) {
        static const Moment none;
        auto it = Gallery::Get().moments.find(name);
        EXPECT_NE(it, Gallery::Get().moments.end()) << "moment \"" << name << "\" was drawn";
        return it == Gallery::Get().moments.end() ? none : it->second;
    }
};

// One game plays every moment; the checks of what must be visible share it, so they are one test.
TEST_F(GalleryTest, EveryMomentIsDrawnWithWhatMustBeVisibleInIt) {
    EXPECT_TRUE(Gallery::Get().missing.empty())
        << "missing: " << testing::PrintToString(Gallery::Get().missing);
    for (const char* name : app::Gallery::kMoments) {
        SCOPED_TRACE(name);
        const Moment& m = At(name);
        EXPECT_EQ(m.frame.width, kWidth);
        EXPECT_EQ(m.frame.height, kHeight);
    }
    {
        SCOPED_TRACE("the menu shows the title and the raised start button");
        const Moment& menu = At("menu");
        const int area = static_cast<int>(menu.startButton.size.x * menu.startButton.size.y);
        ASSERT_GT(area, 2000);
        EXPECT_GT(Count(menu.frame, menu.startButton, IsFaceGreen), area / 2);
        // The title's white letters and their dark rim in the upper third.
        EXPECT_GT(Count(menu.frame, 0, kHeight * 2 / 3, kWidth, kHeight, IsWhite), 2000);
        EXPECT_GT(Count(menu.frame, 0, kHeight * 2 / 3, kWidth, kHeight, IsDark), 1000);
    }
    {
        SCOPED_TRACE("mid-run the HUD's lamp is green at the top and the crowd runs below it");
        const Moment& run = At("run");
        EXPECT_GT(Count(run.frame, kWidth * 3 / 4, kHeight * 7 / 8, kWidth, kHeight, IsLampGreen), 800);
        EXPECT_GT(run.playerMembers, 1);
        EXPECT_GE(run.playerInFrame, run.playerMembers * 9 / 10);
        EXPECT_GT(Count(run.frame, 0, 0, kWidth, kHeight * 3 / 4, IsPlayerBlue), 100);
        EXPECT_GT(run.tallestCounter, 0.0f) << "the crowd's counter is shown";
        EXPECT_LE(run.tallestCounter, kCounterShare)
            << "no counter stands taller than its share of the screen";
    }
    {
        SCOPED_TRACE("the warning's countdown has a dark rim; the red light turns the lamp and says STOP!");
        const Moment& warning = At("warning");
        EXPECT_GT(Count(warning.frame, warning.countdown, IsWhite), 300);
        EXPECT_GT(Count(warning.frame, warning.countdown, IsDark), 300)
            << "the rim keeps it readable on any ground";
        const Moment& red = At("red");
        EXPECT_GT(Count(red.frame, kWidth * 3 / 4, kHeight * 7 / 8, kWidth, kHeight, IsLampRed), 800);
        // "STOP!" in red on the kit's dark rim, high over the track: the rim that also carries the
        // light's bright green "GO!" over a pale meadow.
        EXPECT_GT(Count(red.frame, 0, kHeight * 2 / 3, kWidth, kHeight * 7 / 8, IsLampRed), 1500);
        EXPECT_GT(Count(red.frame, 0, kHeight * 2 / 3, kWidth, kHeight * 7 / 8, IsDark), 4000);
    }
    {
        SCOPED_TRACE("a win rains confetti and a loss does not");
        // Above the result panel and its ribbon (raised by the advert banner's strip), where nothing but
        // the confetti is coloured.
        const int top = kHeight * 7 / 8;
        const int won = Count(At("win").frame, 0, top, kWidth, kHeight, IsConfetti);
        const int lost = Count(At("loss").frame, 0, top, kWidth, kHeight, IsConfetti);
        EXPECT_GT(won, 1500);
        EXPECT_LT(lost, won / 10);
    }
    for (const char* name : {"win", "loss"}) {
        SCOPED_TRACE(std::string("the ") + name + " says the gold it paid, clear of the result's buttons");
        const Moment& result = At(name);
        ASSERT_TRUE(result.earnedGoldShown);
        EXPECT_EQ(result.earnedGoldText.rfind('+', 0), 0u) << result.earnedGoldText;
        EXPECT_GT(result.earnedGoldText.size(), 1u);
        EXPECT_FALSE(result.resultButtons.empty());
        for (const auto& [button, rect] : result.resultButtons)
            EXPECT_FALSE(Overlap(result.earnedGold, rect)) << button << " covers the earned gold";
        // The amount's dark digits are drawn where the label stands.
        EXPECT_GT(Count(result.frame, result.earnedGold, IsDark), 150);
    }
}

// The 3D side of the same moments: the light's lenses on their gantry, and both crowds with readable
// counters in the frame through the clash.
TEST_F(GalleryTest, TheLightHangsOverTheTrackAndTheClashKeepsBothCrowdsInTheFrame) {
    const Moment& red = At("red");
    EXPECT_EQ(red.lensesAboveTrack, red.lightLenses) << "every lens stands in the upper half of the frame";
    const Moment& clash = At("clash");
    // This gives the comparison above its weight, since 0 of 0 lenses would satisfy that one.
    EXPECT_EQ(red.lightLenses, 3) << "the light's three lenses are drawn";
    // With an empty crowd the share checks would hold trivially, as 0 >= 0.
    EXPECT_GT(clash.playerMembers, 0);
    EXPECT_GT(clash.rivalMembers, 0);
    // The product is a float and is not rounded down: 25 members give 22.5, so 23 must be in the
    // frame.
    EXPECT_GE(clash.playerInFrame, clash.playerMembers * kCrowdInFrame);
    EXPECT_GE(clash.rivalInFrame, clash.rivalMembers * kCrowdInFrame);
    EXPECT_LE(clash.tallestCounter, kCounterShare);
    EXPECT_GT(Count(clash.frame, 0, 0, kWidth, kHeight, IsPlayerBlue), 200);
    EXPECT_GT(Count(clash.frame, 0, 0, kWidth, kHeight, IsRivalRed), 200);
}

// The clash's banner: shown, inside the screen, over none of the members, with both counts in the
// crowds' colours; the sizes it shows are the crowds' own.
TEST_F(GalleryTest, TheClashBannerShowsBothCrowdsSizesInTheirColoursAboveThem) {
    const Moment& clash = At("clash");
    // Fatal, because the covered members are counted for a shown banner alone; with a hidden one
    // that check would pass on its initial 0.
    ASSERT_TRUE(clash.bannerShown);
    const engine::ScreenRect& box = clash.banner;
    EXPECT_GE(box.min.x, 0.0f);
    EXPECT_GE(box.min.y, 0.0f);
    EXPECT_LE(box.Max().x, kWidth);
    EXPECT_LE(box.Max().y, kHeight);
    EXPECT_GT(box.size.x * box.size.y, 8000.0f) << "big enough to read";
    EXPECT_EQ(clash.membersUnderBanner, 0) << "the banner covers nothing of the crowds";
    // Both numbers were read at the same recorded moment, so they must agree exactly even though
    // the crowds shrink during the clash.
    EXPECT_EQ(clash.bannerPlayer, clash.playerMembers);
    EXPECT_EQ(clash.bannerRival, clash.rivalMembers);
    EXPECT_EQ(clash.bannerPlayerText, std::to_string(clash.playerMembers));
    EXPECT_EQ(clash.bannerRivalText, std::to_string(clash.rivalMembers));
    // The player's count on the left half of the banner in blue, the rival's on the right in red, on
    // the dark plate that keeps them readable.
    const int midX = static_cast<int>(box.min.x + box.size.x * 0.5f);
    const int y0 = static_cast<int>(box.min.y);
    const int y1 = static_cast<int>(box.Max().y);
    // Each half is searched for one colour, so swapped counts would fail although both colours are
    // present.
    EXPECT_GT(Count(clash.frame, static_cast<int>(box.min.x), y0, midX, y1, IsPlayerBlue), 400);
    EXPECT_GT(Count(clash.frame, midX, y0, static_cast<int>(box.Max().x), y1, IsRivalRed), 300);
    EXPECT_GT(Count(clash.frame, box, IsDark), static_cast<int>(box.size.x * box.size.y) / 4);
    EXPECT_FALSE(At("run").bannerShown) << "the banner waits for the clash";
    EXPECT_FALSE(At("win").bannerShown) << "and goes with it";
}

// Each of red, green and blue must be closer than the tolerance; a large gap in one is not made up
// for by the others.
bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Every environment stands props beside its tracks; the menu shows a sky, not the plain clear colour.
TEST_F(GalleryTest, EveryEnvironmentHasPropsAndTheMenuShowsASky) {
    // The game stays alive after its run, so its services can still be asked for here.
    auto* environments = Gallery::Get().Find<game::EnvironmentService>();
    auto* config = Gallery::Get().Find<game::EnvironmentConfig>();
    ASSERT_NE(environments, nullptr);
    ASSERT_NE(config, nullptr);
    // An empty list would let the loop below pass without checking a single environment.
    ASSERT_FALSE(config->environments.empty());
    for (const game::EnvironmentDataConfig& data : config->environments) {
        SCOPED_TRACE(data.id);
        EXPECT_FALSE(data.props.empty());
        EXPECT_GT(environments->PropCount(data.id), 20u) << "props line the tracks";
    }

    const Moment& menu = At("menu");
    // The top rows, above the far end of the track, between the coin counter and the title.
    const int top = kHeight - 4;
    const int low = kHeight - 60;
    int sky = 0;
    int clear = 0;
    // The middle third, 180 pixels from x = 180 to 359 on one row near the top edge.
    for (int x = kWidth / 3; x < kWidth * 2 / 3; ++x) {
        const Color c = menu.frame.At(x, top);
        sky += c.b > c.r ? 1 : 0;
        clear += Near(c, menu.clearColor, 0.02f) ? 1 : 0;
    }
    EXPECT_EQ(clear, 0) << "the plain clear colour shows through";
    // 180 * 9 / 10 = 162, so at least 163 of the 180 pixels must have more blue than red; the rest
    // may be cloud or scenery.
    EXPECT_GT(sky, kWidth / 3 * 9 / 10) << "blue overhead";
    // Deeper overhead than at the horizon: a gradient, not a flat fill.
    const Color high = menu.frame.At(kWidth / 2, top);
    const Color lower = menu.frame.At(kWidth / 2, low);
    // Red and green fade towards a deeper blue, so their sum must drop from y = 900 to y = 956. A
    // lower pixel with 0.5 + 0.7 over an upper one with 0.3 + 0.5 gives 0.4 and passes; a flat
    // fill gives 0.
    EXPECT_GT((lower.r + lower.g) - (high.r + high.g), 0.1f);
}

// What gallery.json says of each moment: the player's crowd in view, in the lower middle of the screen,
// seen past the gates rather than through them, and no two texts over each other.
TEST_F(GalleryTest, GalleryJsonShowsTheCrowdInTheLowerMiddleUncoveredAndTextsApart) {
    std::ifstream in(Gallery::Get().folder + "/gallery.json");
    ASSERT_TRUE(in) << "gallery.json is written beside the pictures";
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object() && json.contains("moments"));
    const auto& moments = json["moments"];
    for (const char* name : app::Gallery::kMoments)
        EXPECT_TRUE(moments.contains(name)) << name;
    // Texts shorter than this share of the screen are specks on the horizon, not something read.
    constexpr double kReadable = 0.01;
    for (const char* name : {"run", "gate", "warning", "red", "clash"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(moments.contains(name));
        // A gate's moment is the crowd running through its panel, seen through it on purpose.
        const bool atGate = std::string(name) == "gate";
        const auto& m = moments[name];
        ASSERT_TRUE(m["crowd"].is_array()) << "the player's crowd stands";
        if (!atGate) {
            const std::vector<double> crowd = m["crowd"].get<std::vector<double>>();
            ASSERT_EQ(crowd.size(), 4u);
            EXPECT_GE(crowd[0], 0.0);
            EXPECT_GE(crowd[1], 0.0);
            EXPECT_LE(crowd[2], 1.0);
            EXPECT_LE(crowd[3], 1.0);
            const double centre = (crowd[1] + crowd[3]) * 0.5;
            EXPECT_GE(centre, 0.35);
            EXPECT_LE(centre, 0.8);
            EXPECT_LE(m["covered"].get<double>(), 0.1) << "seen past the gates, not through their panels";
        }

        std::vector<std::pair<std::string, std::vector<double>>> texts;
        for (const auto& [text, box] : m["texts"].items()) {
            const auto b = box.get<std::vector<double>>();
            // The countdown and "STOP!"/"GO!" are shouted over the track for a moment, on purpose; a
            // passed gate's value rises beside the counter and is held to stay clear like any other.
            const bool popUp = text.rfind("Countdown", 0) == 0 || text.rfind("StopGoPopUp", 0) == 0;
            if (b.size() == 4 && b[3] - b[1] >= kReadable && !popUp)
                texts.emplace_back(text, b);
        }
        EXPECT_GT(texts.size(), 3u);
        if (atGate) {
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
                return t.first.rfind("Gate/Announcement", 0) == 0;
            })) << "the passed gate's value rises, readable, in the gate's moment";
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const auto& a = texts[i].second;
                const auto& b = texts[j].second;
                EXPECT_FALSE(a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])
                    << texts[i].first << " and " << texts[j].first << " overlap";
            }
    }
}

// On the menu the title and the level pill keep off the band from the first gate row the crowd will
// meet up to the light hanging over the track: on it they would pile onto both.
TEST_F(GalleryTest, TheMenusTitleAndLevelStandClearOfTheFirstGateRowAndTheLight) {
    const Moment& menu = At("menu");
    ASSERT_TRUE(menu.menuTitle && menu.menuPill);
    // A clear strip of this share of the screen's height between them and what stands on the track.
    constexpr float kClearance = 0.04f * kHeight;
    ASSERT_FALSE(menu.lenses.empty()) << "the light hangs in view on the menu";
    float bandTop = 0.0f;
    for (const Vec2& lens : menu.lenses)
        bandTop = std::max(bandTop, lens.y + kClearance);

    std::ifstream in(Gallery::Get().folder + "/gallery.json");
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object());
    // The first gate row is the nearest: its values are the lowest on screen (gallery.json counts from
    // the top, in shares of the screen).
    double nearestBottom = 0.0;
    for (const auto& [text, box] : json["moments"]["menu"]["texts"].items()) {
        const auto b = box.get<std::vector<double>>();
        if (text.rfind("Gate/Label", 0) == 0 && b.size() == 4)
            nearestBottom = std::max(nearestBottom, b[3]);
    }
    ASSERT_GT(nearestBottom, 0.0) << "the first gate row's values are drawn on the menu";
    const float bandBottom = static_cast<float>((1.0 - nearestBottom) * kHeight) - kClearance;
    for (const auto& [name, rect] :
         {std::pair{"title", *menu.menuTitle}, std::pair{"level", *menu.menuPill}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(rect.min.y >= bandTop || rect.Max().y <= bandBottom)
            << "from " << rect.min.y << " to " << rect.Max().y << " on the band from " << bandBottom << " to "
            << bandTop;
    }
}

}  // namespace
