#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/ScriptedInputSource.h"
#include "engine/prefs/Prefs.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/StageConfig.h"
#include "tests/game/presentation/RenderSession.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The track is 8 m wide; samples keep off its centre line and its edges.
constexpr float kTrackSamplesX[] = {-3.0f, -1.8f, 1.8f, 3.0f};
constexpr float kGroundSamplesX[] = {-8.5f, -7.0f, -5.5f, 5.5f, 7.0f, 8.5f};
// Ahead of the crowd, where the ground beside the track comes into view, up to the fogged distance.
constexpr float kAheadFrom = 4.0f;
constexpr float kAheadTo = 40.0f;
constexpr float kAheadStep = 1.5f;
// The top bar and the advert banner cover the screen's edges.
constexpr float kLowestY = 0.08f;
constexpr float kHighestY = 0.82f;
// A track must stand out from its ground for a player to see where the crowd can run.
constexpr float kLeastContrast = 3.0f;

/// Relative luminance of a drawn pixel, as contrast ratios are reckoned.
float Luminance(engine::Color c) {
    const auto linear = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Median(std::vector<float> values) {
    if (values.empty())
        return 0.0f;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Stages past the feature track's milestones, so no unlock window stands over the start.
struct Place {
    int stageIndex;
    const char* environment;
};

void PrintTo(const Place& place, std::ostream* os) {
    *os << place.environment << " (stage " << place.stageIndex << ")";
}

class EnvironmentContrastTest : public testing::TestWithParam<Place> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_GAME_WINDOW();
        auto source = std::make_unique<engine::ScriptedInputSource>();
        source->SetScreen(test::RenderSession::kWidth, test::RenderSession::kHeight);
        input = source.get();
        session = std::make_unique<test::RenderSession>(std::move(source));
        session->engine.GetPrefs()->SetInt("CurrentStage", GetParam().stageIndex);
        ASSERT_TRUE(session->Start());
        session->Frames(30);
    }

    /// Taps the start button and holds a finger down, so the crowd runs as a player's would.
    void Run(int frames) {
        const auto at = session->ButtonCentre("StartButton");
        ASSERT_TRUE(at.has_value());
        const long long frame = session->engine.FrameCount();
        input->PointerDownAt(frame + 1, *at);
        input->PointerUpAt(frame + 2);
        input->PointerDownAt(frame + 10, {test::RenderSession::kWidth * 0.5f, 300.0f});
        session->Frames(frames);
    }

    /// Luminances of the drawn pixels at the given points beside the crowd, left out where off screen.
    std::vector<float> Sample(const engine::RenderedImage& image, const float* xs, std::size_t count) {
        const float crowdZ = session->Find<game::IPlayerService>()->AveragePosition().z;
        std::vector<float> values;
        for (float ahead = kAheadFrom; ahead <= kAheadTo; ahead += kAheadStep)
            for (std::size_t i = 0; i < count; ++i) {
                const auto at = session->ToScreen({xs[i], 0.0f, crowdZ + ahead});
                if (!at || at->x < 0.0f || at->x >= test::RenderSession::kWidth ||
                    at->y < kLowestY * test::RenderSession::kHeight ||
                    at->y > kHighestY * test::RenderSession::kHeight)
                    continue;
                values.push_back(Luminance(image.At(static_cast<int>(at->x), static_cast<int>(at->y))));
            }
        return values;
    }

    std::unique_ptr<test::RenderSession> session;
    engine::ScriptedInputSource* input = nullptr;
};

TEST_P(EnvironmentContrastTest, TheTrackStandsOutFromTheGroundBesideIt) {
    auto* stages = session->Find<game::IStagesService>();
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->CurrentStage().environment, GetParam().environment);
    Run(150);
    const engine::RenderedImage image = session->Image();
    if (const char* dir = std::getenv("CROWDLIGHT_RENDER_DUMP"))
        image.SavePng(std::string(dir) + "/contrast-" + GetParam().environment + ".png");
    ASSERT_TRUE(stages->IsStagePlaying());

    const std::vector<float> track = Sample(image, kTrackSamplesX, std::size(kTrackSamplesX));
    const std::vector<float> ground = Sample(image, kGroundSamplesX, std::size(kGroundSamplesX));
    // Enough of each is on screen for a median to pass over the odd gate, prop or member in the way.
    ASSERT_GE(track.size(), 20u);
    ASSERT_GE(ground.size(), 20u);
    const float a = Median(track);
    const float b = Median(ground);
    const float ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
    EXPECT_GE(ratio, kLeastContrast) << GetParam().environment << ": track luminance " << a << ", ground "
                                     << b;
}

INSTANTIATE_TEST_SUITE_P(EveryEnvironment, EnvironmentContrastTest,
                         testing::Values(Place{6, "meadow"}, Place{7, "desert"}, Place{8, "snow"}),
                         [](const testing::TestParamInfo<Place>& info) {
                             return std::string(info.param.environment);
                         });

}  // namespace
