#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/input/Key.h"
#include "game/frame/Game.h"
#include "game/interfaces/IAdsService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/publisher/AdsConfig.h"
#include "game/ui/QuitGameWindow.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxInterstitials.h"
#include "publisherkit/MoxSettings.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace {

// Everything that stands the game still: the quit prompt, a pausing tutorial step and the advert after a
// stage, each opened and closed the way the game does it.
enum class Pauser { Prompt, Tutorial, Interstitial };
constexpr std::array kPausers{Pauser::Prompt, Pauser::Tutorial, Pauser::Interstitial};

const char* Name(Pauser p) {
    switch (p) {
        case Pauser::Prompt:
            return "prompt";
        case Pauser::Tutorial:
            return "tutorial";
        case Pauser::Interstitial:
            return "advert";
    }
    return "?";
}

struct Move {
    Pauser pauser;
    bool open;
};
using Plan = std::vector<Move>;

std::string Describe(const Plan& plan) {
    std::string text;
    for (const Move& m : plan)
        text += std::string(text.empty() ? "" : ", ") + (m.open ? "open " : "close ") + Name(m.pauser);
    return text;
}

// Every order in which `pausers` can open and close, each opening before it closes.
void Orders(const std::vector<Pauser>& pausers, std::vector<bool>& opened, std::vector<bool>& closed,
            Plan& plan, std::vector<Plan>& out) {
    if (plan.size() == 2 * pausers.size()) {
        out.push_back(plan);
        return;
    }
    for (std::size_t i = 0; i < pausers.size(); ++i) {
        if (closed[i])
            continue;
        const bool open = !opened[i];
        (open ? opened : closed)[i] = true;
        plan.push_back({pausers[i], open});
        Orders(pausers, opened, closed, plan, out);
        plan.pop_back();
        (open ? opened : closed)[i] = false;
    }
}

// Every pair and the triple, in every order.
std::vector<Plan> AllPlans() {
    std::vector<std::vector<Pauser>> sets;
    for (std::size_t a = 0; a < kPausers.size(); ++a)
        for (std::size_t b = a + 1; b < kPausers.size(); ++b)
            sets.push_back({kPausers[a], kPausers[b]});
    sets.push_back({kPausers.begin(), kPausers.end()});
    std::vector<Plan> plans;
    for (const auto& set : sets) {
        std::vector<bool> opened(set.size(), false), closed(set.size(), false);
        Plan plan;
        Orders(set, opened, closed, plan, plans);
    }
    return plans;
}

// How the moves of a plan fall into frames: one a frame, or two to a frame paired from the first or the
// second move, so every two neighbouring moves share a frame in one of the three.
std::vector<std::vector<Move>> InFrames(const Plan& plan, int grouping) {
    std::vector<std::vector<Move>> frames;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool joins = grouping != 0 && i > 0 && (i % 2 == (grouping == 1 ? 1u : 0u));
        if (joins)
            frames.back().push_back(plan[i]);
        else
            frames.push_back({plan[i]});
    }
    return frames;
}

class Pausers : public test::TutorialFixture {
protected:
    void SetUp() override {
        publisherkit::MoxCore::Reset();
        publisherkit::MoxSettings settings;
        settings.adsEnabled = true;
        settings.interstitialCloseAfterSeconds = 0.0f;
        publisherkit::MoxCore::Configure(settings);
        publisherkit::MoxCore::Setup();
        Compose({test::Step("pause", kStage, 0.0f)}, true, false);
        // The advert answers to a conductor of its own, so finishing a stage for it does not also end the
        // tutorial step, which a finish takes with it.
        game::Game::BindFacilities(adsContainer, engine);
        adsContainer.BindInstance<game::IStagesService>(adsStages);
        adsInstaller = test::TableInstaller<game::AdsConfig>("AdsInstaller");
        adsContainer.Install(*adsInstaller);
        ASSERT_TRUE(adsContainer.Compose());
        ASSERT_NE(adsContainer.Resolve<game::IAdsService>(), nullptr);
        container.Resolve<game::IPlayerLoop>()->OnUpdateTick().Subscribe(this, &Pausers::Tick);
        Frames(1);
    }
    void TearDown() override { publisherkit::MoxCore::Reset(); }

    void BuildExtras() override {
        prompt = &ClosedWindow("QuitGameWindow");
        prompt->GetGameObject().AddComponent<game::QuitGameWindow>();
    }

    bool IsOpen(Pauser p) const {
        switch (p) {
            case Pauser::Prompt:
                return prompt->IsOpened();
            case Pauser::Tutorial:
                return service->IsTutorialShowing();
            case Pauser::Interstitial:
                return publisherkit::MoxInterstitials::IsShowing();
        }
        return false;
    }
    bool AnyOpen() const {
        return std::any_of(kPausers.begin(), kPausers.end(), [this](Pauser p) { return IsOpen(p); });
    }

    void Do(const Move& m) {
        switch (m.pauser) {
            case Pauser::Prompt:
                control.pressed.Raise(engine::Key::Escape);
                break;
            case Pauser::Tutorial:
                // A step shows from the tutorial's own tick, ahead of this one; its start comes a frame
                // earlier, in `Tick`.
                if (!m.open)
                    windowFinish->Invoke();
                break;
            case Pauser::Interstitial:
                if (m.open)
                    adsStages.Finish(true);
                else
                    publisherkit::MoxInterstitials::Close();
                break;
        }
        ASSERT_EQ(IsOpen(m.pauser), m.open)
            << (m.open ? "could not open the " : "could not close the ") << Name(m.pauser);
    }

    // Runs in every frame after the tutorial's own tick: the frame's delta was settled before any of this.
    void Tick() {
        ++ticks;
        EXPECT_EQ(engine.GetTime().DeltaTime() == 0.0f, openBeforeFrame)
            << "frame " << ticks
            << (openBeforeFrame ? " ran under a pause" : " stood still with nothing open");
        for (const Move& m : now)
            Do(m);
        if (startTutorialForNext) {
            Start(kStage);
            startTutorialForNext = false;
        }
        EXPECT_EQ(engine.GetTime().TimeScale() == 0.0f, AnyOpen());
        openBeforeFrame = AnyOpen();
    }

    static bool OpensTutorial(const std::vector<Move>& frame) {
        return std::any_of(frame.begin(), frame.end(),
                           [](const Move& m) { return m.pauser == Pauser::Tutorial && m.open; });
    }

    void Play(const Plan& plan, int grouping) {
        const auto frames = InFrames(plan, grouping);
        // A step that opens in a frame is started in the frame before it.
        if (OpensTutorial(frames.front()))
            Start(kStage);
        for (std::size_t f = 0; f <= frames.size(); ++f) {
            now = f < frames.size() ? frames[f] : std::vector<Move>{};
            startTutorialForNext = f + 1 < frames.size() && OpensTutorial(frames[f + 1]);
            engine.Frame(kDt);
        }
        now.clear();
        Frames(2);
        EXPECT_FALSE(AnyOpen());
        EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), kDt) << "the clock runs once every pause has closed";
    }

    static constexpr int kStage = 2;
    test::FakeStagesService adsStages;
    engine::Container adsContainer;
    std::unique_ptr<engine::RecordInstaller<game::AdsConfig>> adsInstaller;
    game::Window* prompt = nullptr;
    std::vector<Move> now;
    bool startTutorialForNext = false;
    bool openBeforeFrame = false;
    int ticks = 0;
};

TEST_F(Pausers, TheClockRunsExactlyWhenNoPauseIsOpenWhateverOrderTheyComeAndGoIn) {
    const std::vector<Plan> plans = AllPlans();
    ASSERT_EQ(plans.size(), 3u * 6u + 90u) << "three pairs of six orders and the triple's ninety";
    for (const Plan& plan : plans) {
        for (int grouping = 0; grouping < 3; ++grouping) {
            static const char* const kGroupings[] = {" (one a frame)", " (two to a frame from the first)",
                                                     " (two to a frame from the second)"};
            SCOPED_TRACE(Describe(plan) + kGroupings[grouping]);
            Play(plan, grouping);
            if (HasFailure())
                return;
        }
    }
}

}  // namespace
