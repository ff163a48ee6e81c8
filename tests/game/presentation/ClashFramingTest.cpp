/*
 * Lets a bot play a whole stage and measures what the game's own camera would show, by projecting
 * world points instead of drawing pixels. SetUp composes the game and subscribes handlers that
 * raise two flags, one when the rival reaches the end of its track and one when the stage
 * finishes. Each test steps frames until its flag is up or the frame limit runs out, sampling
 * every few frames at several screen shapes. One test checks that members and counters lie inside
 * the frame, the other how tall the counters get.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Bot.h"
#include "content/Content.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/presentation/CameraView.h"
#include "game/run/CounterView.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kStep = 1.0f / 60.0f;
// A stage of the first set lasts about a minute; three are far more than one needs.
constexpr int kFrameLimit = 60 * 60 * 3;
// Screens the game is played on: a phone upright, a desktop window, a tall phone.
constexpr float kAspects[] = {9.0f / 16.0f, 16.0f / 9.0f, 1.0f / 2.0f};
// The top of the screen holds the interface's level bar; nothing of the crowds may hide under it.
constexpr float kTopEdge = 0.9f;
// Margin kept at the left, right and bottom, as a share of the screen; the top has its own, larger
// one.
constexpr float kEdge = 0.02f;
// Head height of a member above its feet.
constexpr float kHead = 0.6f;
// No counter line may be taller than this share of the screen, however close it stands.
constexpr float kMaxCounterShare = 0.08f;

/// The first stage played as the headless runner plays it, from the frame the rival stands at the end
/// of its track (and so comes into view) to the stage's result.
class ClashFramingTest : public testing::Test {
protected:
    // Input, preferences and content are put in place before the game starts. The composition
    // handler must also be subscribed before Start, or services composed during it would go
    // unheard and neither flag would ever rise.
    void SetUp() override {
        engine::log::SetConsoleEnabled(false);
        // The engine takes ownership of the bot; the raw pointer is kept only to attach it to the
        // services later.
        auto source = std::make_unique<app::Bot>(engine, 0.3f);
        bot = source.get();
        engine.SetInputSource(std::move(source));
        // Preferences held in memory keep saved progress from an earlier run out of the test.
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        // Reports success without opening anything, so a link followed during play cannot launch a
        // browser.
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        content::RegisterAll(engine);
        game = std::make_unique<game::Game>(engine, CROWDLIGHT_CONTENT_DIR);
        game->SetLayoutBuilder(content::BuildCoreLayout);
        game->OnComposed().Subscribe(this, [this](engine::Container& composed) {
            bot->Attach(composed);
            composed.Resolve<game::IStagesService>()->OnStageFinished().Subscribe(
                this, [this](int, bool) { finished = true; });
            composed.Resolve<game::IEnemyService>()->OnReachedEnd().Subscribe(
                this, [this] { rivalArrived = true; });
        });
        ASSERT_TRUE(game->Start());
    }

    template <typename T>
    T& Service() {
        return *game->GetContainer()->Resolve<T>();
    }

    /// Every point that must be on screen: each living member's feet and head, and each counter shown.
    std::vector<std::pair<std::string, Vec3>> MustSee() {
        std::vector<std::pair<std::string, Vec3>> points;
        const auto crowd = [&](const char* name, const game::CrowdMap& members) {
            // The dead are skipped, as they need not stay in frame.
            for (const game::CharacterView* member : members.Views()) {
                if (!member->IsLiving())
                    continue;
                const Vec3 feet = member->GetTransform().Position();
                points.emplace_back(name, feet);
                points.emplace_back(name, feet + Vec3(0.0f, kHead, 0.0f));
            }
        };
        crowd("player member", Service<game::IPlayerService>().Characters());
        crowd("rival member", Service<game::IEnemyService>().Characters());
        for (const engine::TextLabel3D* label : Counters())
            points.emplace_back("counter", label->GetTransform().Position());
        return points;
    }

    std::vector<engine::TextLabel3D*> Counters() {
        std::vector<engine::TextLabel3D*> counters;
        // Goes through every label in the scenes and keeps those that are active and whose direct
        // parent carries a counter view, so other 3D text is not measured.
        for (engine::TextLabel3D* label : engine.GetScenes().GetRegistries().Of<engine::TextLabel3D>()) {
            const engine::GameObject* parent = label->GetGameObject().GetParent();
            if (label->IsActiveAndEnabled() && parent && parent->GetComponent<game::CounterView>())
                counters.push_back(label);
        }
        return counters;
    }

    const engine::Camera& Camera() { return *Service<game::ICameraService>().CameraView()->cameraObject; }

    // Declared before the game so that it is destroyed after it: members go in reverse order, and
    // the game refers to this engine.
    engine::Engine engine{1};
    app::Bot* bot = nullptr;
    std::unique_ptr<game::Game> game;
    bool finished = false;
    bool rivalArrived = false;
};

TEST_F(ClashFramingTest, BothCrowdsAndTheirCountersStayInFrameFromTheRivalsArrivalToTheResult) {
    int frames = 0;
    // The frame count carries on into the second loop, so one limit covers the wait and the clash
    // together.
    while (!rivalArrived && frames++ < kFrameLimit)
        engine.Frame(kStep);
    ASSERT_TRUE(rivalArrived) << "the rival reached the end of its track";

    int checked = 0;
    std::string firstMiss;
    while (!finished && frames++ < kFrameLimit) {
        engine.Frame(kStep);
        // Every tenth frame is six samples per second of play, enough to follow the camera without
        // projecting every member on every frame.
        if (frames % 10 != 0)
            continue;
        for (const float aspect : kAspects) {
            const auto view = engine::CameraProjection::Of(Camera(), aspect);
            for (const auto& [what, point] : MustSee()) {
                ++checked;
                // The result is empty when the point has no place on the screen, and that counts
                // as a miss too. Coordinates run from 0 to 1 with y growing upwards, so the top
                // limit is the larger one.
                const auto at = view.ToViewport(point);
                const bool inside =
                    at && at->x >= kEdge && at->x <= 1.0f - kEdge && at->y >= kEdge && at->y <= kTopEdge;
                // Only the first miss is described, so a long stretch off screen gives one
                // readable failure.
                if (!inside && firstMiss.empty()) {
                    std::ostringstream out;
                    out << what << " at z " << point.z << " is off screen at aspect " << aspect
                        << " on frame " << frames;
                    if (at)
                        out << " (" << at->x << ", " << at->y << ")";
                    firstMiss = out.str();
                }
            }
        }
    }
    ASSERT_TRUE(finished) << "the stage ended";
    // Without this, a run that found no points to check would pass.
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(firstMiss.empty()) << firstMiss;
}

TEST_F(ClashFramingTest, NoCounterGrowsPastAShareOfTheScreenAsTheCrowdsMeet) {
    int frames = 0;
    int measured = 0;
    float tallest = 0.0f;
    while (!finished && frames++ < kFrameLimit) {
        engine.Frame(kStep);
        // Samples the whole stage, four times a second, rather than only the part after the rival
        // arrives.
        if (frames % 15 != 0)
            continue;
        for (const float aspect : kAspects) {
            const auto view = engine::CameraProjection::Of(Camera(), aspect);
            for (const engine::TextLabel3D* label : Counters()) {
                const Vec3 at = label->GetTransform().Position();
                const float share =
                    view.HeightShare(label->Size() * label->GetTransform().LossyScale().y, view.Depth(at));
                // The share is the line's height at its distance from the camera, before the
                // label's own fitting. Multiplying by the fit scale gives the height as shown: a
                // share of 0.16 scaled by 0.5 fills 0.08, just within the limit.
                tallest = std::max(tallest, share * label->ScreenFitScale(share));
                ++measured;
            }
        }
    }
    ASSERT_TRUE(finished);
    EXPECT_GT(measured, 0);
    EXPECT_LE(tallest, kMaxCounterShare) << "a counter line filled " << tallest << " of the screen's height";
}

}  // namespace
