/*
 * Runs the game in a RenderSession with scripted touches, reads the drawn image back and judges it
 * by colour. World positions or button names are turned into screen points, Around makes a pixel
 * region of each, and Share or Count tells how much of it passes a loose colour test. Services
 * from the running game say where the crowd and gates should be, so the checks follow the game
 * state instead of fixed pixels, apart from the two bands for sky and track.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/ScriptedInputSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/GateView.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "tests/game/presentation/RenderSession.h"

namespace {

using engine::Color;
using engine::RenderedImage;
using engine::Vec2;
using engine::Vec3;

/// A pixel rectangle, from the bottom-left like the read-back image.
struct Region {
    // x1 and y1 lie outside the region. Area counts an inverted rectangle as 0.
    int x0, y0, x1, y1;
    int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// Takes in the centre pixel, so half sizes of 12 give 25 by 25 pixels, cut off at the screen's
// edges. A centre far outside the screen yields an inverted region with no pixels.
Region Around(Vec2 centre, int halfWidth, int halfHeight) {
    const int x = static_cast<int>(std::lround(centre.x));
    const int y = static_cast<int>(std::lround(centre.y));
    return {std::max(0, x - halfWidth), std::max(0, y - halfHeight),
            std::min(test::RenderSession::kWidth, x + halfWidth + 1),
            std::min(test::RenderSession::kHeight, y + halfHeight + 1)};
}

template <typename Match>
int Count(const RenderedImage& image, const Region& r, Match match) {
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (match(image.At(x, y)))
                ++count;
    return count;
}

template <typename Match>
float Share(const RenderedImage& image, const Region& r, Match match) {
    // An empty region gives 0 instead of dividing by zero, so a check that wants more than some
    // share fails when its target is off screen.
    return r.Area() > 0 ? static_cast<float>(Count(image, r, match)) / static_cast<float>(r.Area()) : 0.0f;
}

Color Mean(const RenderedImage& image, const Region& r) {
    Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const Color c = image.At(x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
        }
    // At least 1, so an empty region reads as black. The mean serves only the failure messages.
    const float n = static_cast<float>(std::max(1, r.Area()));
    return {sum.r / n, sum.g / n, sum.b / n, 1.0f};
}

std::string Describe(Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return text;
}

// Colour families, loose enough for fog, lighting and the software rasteriser.
bool IsSky(Color c) {
    return c.b > 0.5f && c.b > c.r + 0.05f;
}
// Near grey and bright. The families overlap: (0.6, 0.6, 0.7) passes both here and as sky, so each
// test means something only in a region where the other is not expected.
bool IsTrack(Color c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high - low < 0.2f && (c.r + c.g + c.b) / 3.0f > 0.4f;
}
// Stricter than the sky test, so pale blues drop out: (0.3, 0.4, 0.6) passes, while (0.6, 0.6,
// 0.7) fails because 0.7 is below 1.4 times its red.
bool IsPlayerBlue(Color c) {
    return c.b > 0.45f && c.b > c.r * 1.4f && c.b > c.g * 1.15f;
}
bool IsBlueTint(Color c) {
    return c.b > c.r + 0.06f && c.b > c.g - 0.02f;
}
// Cannot hold together with IsBlueTint, which needs more blue than red, so a gate with the wrong
// sign's tint cannot pass.
bool IsRedTint(Color c) {
    return c.r > c.g + 0.06f && c.r > c.b + 0.02f;
}
bool IsButtonGreen(Color c) {
    return c.g > 0.5f && c.g > c.r * 1.5f && c.g > c.b * 1.3f;
}

// The upper edge of the screen shows the sky above the far end of the track.
constexpr Region kTopBand{0, test::RenderSession::kHeight - 24, test::RenderSession::kWidth,
                          test::RenderSession::kHeight};
// The track runs through the lower middle of the screen in every camera state of a stage.
constexpr Region kLowerMiddle{220, 40, 320, 160};

/// Input for a player who taps the start button, then puts a finger down and holds it.
std::unique_ptr<engine::ScriptedInputSource> Finger() {
    auto input = std::make_unique<engine::ScriptedInputSource>();
    input->SetScreen(test::RenderSession::kWidth, test::RenderSession::kHeight);
    return input;
}

class RenderFrameTest : public testing::Test {
protected:
    // The raw pointer is taken before the source moves into the session, which owns it from then
    // on; tests use it to script touches while the session runs.
    void SetUp() override {
        SKIP_WITHOUT_GAME_WINDOW();
        auto source = Finger();
        input = source.get();
        session = std::make_unique<test::RenderSession>(std::move(source));
        ASSERT_TRUE(session->Start()) << "the Core scene composes with its interface";
        // The first stage spawns, and its first member shows 0.1 s later.
        session->Frames(30);
    }

    // Writes a PNG only when the environment variable names a folder; otherwise it does nothing.
    void Save(const char* name) {
        if (const char* dir = std::getenv("CROWDLIGHT_RENDER_DUMP"))
            session->Image().SavePng(std::string(dir) + "/" + name + ".png");
    }

    Vec2 ButtonCentre(const std::string& name) {
        const auto centre = session->ButtonCentre(name);
        EXPECT_TRUE(centre.has_value()) << name;
        return centre.value_or(Vec2{});
    }

    /// Taps the start button, then holds a finger on the lower middle of the screen from `holdFrom`
    /// frames later.
    void StartAndHold(int holdFrom) {
        // Touches are scripted by absolute frame number, so they are counted from the current
        // frame: press at +1, release at +2, finger down again at holdFrom and 40 pixels to the
        // right ten frames later. holdFrom has to be above 2, or the hold would run into the tap.
        const long long frame = session->engine.FrameCount();
        const Vec2 start = ButtonCentre("StartButton");
        input->PointerDownAt(frame + 1, start);
        input->PointerUpAt(frame + 2);
        input->PointerDownAt(frame + holdFrom, {test::RenderSession::kWidth * 0.5f, 300.0f});
        input->PointerMoveTo(frame + holdFrom + 10, {test::RenderSession::kWidth * 0.5f + 40.0f, 300.0f});
    }

    /// The crowd's average position on screen.
    Vec2 CrowdOnScreen() {
        auto* player = session->Find<game::IPlayerService>();
        EXPECT_NE(player, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, hence the plain check
        // and early return.
        if (!player)
            return {};
        const auto at = session->ToScreen(player->AveragePosition() + Vec3(0.0f, 0.15f, 0.0f));
        EXPECT_TRUE(at.has_value()) << "the crowd is in front of the camera";
        return at.value_or(Vec2{});
    }

    void ExpectSkyAndTrack(const RenderedImage& image) {
        EXPECT_GT(Share(image, kTopBand, IsSky), 0.6f)
            << "sky at the top: " << Describe(Mean(image, kTopBand));
        EXPECT_GT(Share(image, kLowerMiddle, IsTrack), 0.6f)
            << "track in the lower middle: " << Describe(Mean(image, kLowerMiddle));
    }

    void ExpectCrowd(const RenderedImage& image) {
        // Figures are small and leave gaps, so 6 blue pixels out of 625 are enough.
        const Region crowd = Around(CrowdOnScreen(), 12, 12);
        EXPECT_GE(Count(image, crowd, IsPlayerBlue), 6)
            << "the player's crowd where it stands: " << Describe(Mean(image, crowd));
    }

    /// Every panel of the nearest row of gates ahead of the crowd shows its sign's tint.
    void ExpectNextRowOfGates(const RenderedImage& image) {
        auto* gates = session->Find<game::IGateService>();
        auto* characters = session->Find<game::ICharacterService>();
        auto* player = session->Find<game::IPlayerService>();
        ASSERT_TRUE(gates && characters && player);
        // Two passes: the first finds the smallest z among shown gates more than 1 ahead of the
        // crowd, the second checks each gate within 0.01 of it. With the crowd at 20 and gates at
        // 20.5, 34, 34 and 48, the row at 34 is checked.
        const float crowdZ = player->AveragePosition().z;
        float rowZ = std::numeric_limits<float>::max();
        for (const game::GateView* gate : gates->Gates())
            if (gate->IsShown() && gate->gateDef && gate->transformCached->Position().z > crowdZ + 1.0f)
                rowZ = std::min(rowZ, gate->transformCached->Position().z);
        ASSERT_LT(rowZ, std::numeric_limits<float>::max()) << "a row of gates lies ahead";
        int checked = 0;
        for (const game::GateView* gate : gates->Gates()) {
            if (!gate->IsShown() || !gate->gateDef ||
                std::fabs(gate->transformCached->Position().z - rowZ) > 0.01f)
                continue;
            // Below the number that stands in the middle of the panel.
            const auto at =
                session->ToScreen(gate->rendererCached->GetTransform().Position() - Vec3(0.0f, 0.6f, 0.0f));
            ASSERT_TRUE(at.has_value());
            // Nine by seven pixels, small enough to stay on the panel; more than half of the 63
            // must show the tint.
            const Region panel = Around(*at, 4, 3);
            const bool positive = characters->GetIsPositive(*gate->gateDef);
            EXPECT_GT(Share(image, panel, positive ? IsBlueTint : IsRedTint), 0.5f)
                << (positive ? "positive" : "negative") << " gate at z " << rowZ << " on screen at (" << at->x
                << ", " << at->y << "): " << Describe(Mean(image, panel));
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }

    std::unique_ptr<test::RenderSession> session;
    engine::ScriptedInputSource* input = nullptr;
};

TEST_F(RenderFrameTest, TheMainMenuShowsSkyTrackCrowdGatesAndTheStartButton) {
    const RenderedImage image = session->Image();
    Save("menu");
    ASSERT_EQ(image.width, test::RenderSession::kWidth);
    ASSERT_EQ(image.height, test::RenderSession::kHeight);
    ExpectSkyAndTrack(image);
    ExpectCrowd(image);
    ExpectNextRowOfGates(image);

    // The caption fills the middle of the raised face; the band above it shows the face's colour.
    const Region button = Around(ButtonCentre("StartButton") + Vec2(0.0f, 38.0f), 20, 5);
    EXPECT_GT(Share(image, button, IsButtonGreen), 0.8f)
        << "the start button is painted over the world: " << Describe(Mean(image, button));
}

TEST_F(RenderFrameTest, MidRunTheGrownCrowdRunsTowardsTintedGatesUnderTheLight) {
    // The finger goes down ten frames on and is not lifted, so it is still held when the 240
    // frames have run and the picture is taken.
    StartAndHold(10);
    session->Frames(240);
    Save("run");
    auto* stages = session->Find<game::IStagesService>();
    ASSERT_NE(stages, nullptr);
    EXPECT_TRUE(stages->IsStagePlaying());
    auto* player = session->Find<game::IPlayerService>();
    auto* characters = session->Find<game::ICharacterService>();
    ASSERT_TRUE(player && characters);
    EXPECT_GT(characters->GetLivingCount(player->Characters()), 1) << "the crowd went through a gate";

    const RenderedImage image = session->Image();
    ExpectSkyAndTrack(image);
    ExpectCrowd(image);
    ExpectNextRowOfGates(image);

    // The button test serves the light too, since both are a strong green.
    const Region light = Around(ButtonCentre("LightImage"), 20, 20);
    EXPECT_GT(Share(image, light, IsButtonGreen), 0.8f)
        << "the traffic light shows green over the track: " << Describe(Mean(image, light));
}

}  // namespace
