/*
 * Checks the stage widgets of the interface by driving fake services and reading what the widgets
 * leave behind: label text, bar width, scale, rotation, image state and particle plays. A test
 * makes an object, adds the component to be driven beside the widget it drives, sets its fields
 * and then injects it, since some components already react during injection. Stage events are then
 * raised on the shared fake, and frames of 1/16 s are run only where the result depends on time.
 * Stage ids count from zero while the labels count from one, so id 4 reads as "Level 5".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/CurrentStageLabel.h"
#include "game/ui/HideUIElementUntilStage.h"
#include "game/ui/NextStageLabel.h"
#include "game/ui/NextStageLabelBackground.h"
#include "game/ui/RotateUIView.h"
#include "game/ui/StageFinishedParticleSystem.h"
#include "game/ui/StageNumberText.h"
#include "game/ui/StageProgressBar.h"
#include "game/ui/StageResultLabel.h"
#include "game/ui/UIAnimationSwing.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using StageLabelsTest = test::UiTestScene;

// Absolute tolerance for the first eased widths. Settled widths use a looser 0.01, because easing
// closes in on its target by a fraction per frame.
constexpr float kEps = 1e-3f;

// One call of StageNumberText and the text it must give. The number is printed as passed, so
// adding one to a stage id is left to the labels.
struct NumberCase {
    bool addPrefix;
    const char* code;
    int number;
    const char* text;
};

// Needs no scene or engine: the function under test takes its translation service as an argument.
class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, PrefixIsTheTranslationOrLevel) {
    test::FakeTranslationService translation;
    translation.texts = {{"LEVEL", "Niveau"}};
    EXPECT_EQ(game::StageNumberText(translation, GetParam().addPrefix, GetParam().code, GetParam().number),
              GetParam().text);
}

// Without the prefix the code is ignored, so 7 stays "7" although LEVEL has a translation. With
// it, the looked-up word, a space and the number are joined, as in "Niveau 12".
INSTANTIATE_TEST_SUITE_P(Texts, NumberText,
                         testing::Values(NumberCase{false, "LEVEL", 7, "7"},
                                         NumberCase{true, "", 1, "Level 1"},
                                         NumberCase{true, "LEVEL", 12, "Niveau 12"},
                                         // A code missing from the table shows as itself.
                                         NumberCase{true, "NOPE", 3, "NOPE 3"}));

TEST_F(StageLabelsTest, CurrentLabelShowsTheStageHeldNowThenEverySpawn) {
    // Set before injection, because the label reads the held stage then and must show it without
    // waiting for a spawn or a frame.
    stages.id = 4;
    engine::GameObject& object = Make("Current");
    auto& label = object.AddComponent<engine::TextLabel>();
    Injected(object.AddComponent<game::CurrentStageLabel>());
    EXPECT_EQ(label.Text(), "Level 5");
    // The fake still holds id 4 here, so "Level 6" can only come from the id carried by the event.
    stages.spawned.Raise(5, stages.stage);
    EXPECT_EQ(label.Text(), "Level 6");
}

TEST_F(StageLabelsTest, NextLabelIsBlankUntilTheFirstStartThenShowsTheStageAfter) {
    engine::GameObject& object = Make("Next");
    auto& label = object.AddComponent<engine::TextLabel>();
    auto& next = object.AddComponent<game::NextStageLabel>();
    next.addPrefix = true;
    Injected(next);
    // A spawn alone must leave the label empty; the start event is what fills it. With id 0 the
    // current stage reads as 1, so the one after it is 2.
    stages.SpawnCurrentStage();
    EXPECT_EQ(label.Text(), "");
    stages.StartCurrentStage();
    EXPECT_EQ(label.Text(), "Level 2");
}

TEST_F(StageLabelsTest, ALanguageChangeRerendersBothStageLabelsButNotTheResult) {
    translation.texts = {{"LEVEL", "Level"}, {"WIN", "You win!"}, {"LOSE", "You lose"}};
    engine::GameObject& currentObject = Make("Current");
    auto& current = currentObject.AddComponent<engine::TextLabel>();
    // The code has to be in place before injection, which already renders this label once.
    currentObject.AddComponent<game::CurrentStageLabel>().prefixTranslationCode = "LEVEL";
    Injected(*currentObject.GetComponent<game::CurrentStageLabel>());
    engine::GameObject& nextObject = Make("Next");
    auto& next = nextObject.AddComponent<engine::TextLabel>();
    Injected(nextObject.AddComponent<game::NextStageLabel>());
    engine::GameObject& resultObject = Make("Result");
    auto& result = resultObject.AddComponent<engine::TextLabel>();
    auto& resultLabel = resultObject.AddComponent<game::StageResultLabel>();
    resultLabel.successTranslationCode = "WIN";
    resultLabel.failureTranslationCode = "LOSE";
    Injected(resultLabel);

    // Id 2 gives 3 for the current label and 4 for the next one. The next label shows a bare
    // number because addPrefix keeps its default here.
    stages.id = 2;
    stages.SpawnCurrentStage();
    stages.StartCurrentStage();
    stages.FinishStageSuccess(0.0f);
    EXPECT_EQ(current.Text(), "Level 3");
    EXPECT_EQ(next.Text(), "4");
    EXPECT_EQ(result.Text(), "You win!");

    // Only the current label has a translated word to replace. The bare 4 reads the same in both
    // languages, and the result keeps the words it was given when the stage finished.
    translation.ChangeTexts({{"LEVEL", "Nivel"}, {"WIN", "¡Ganaste!"}, {"LOSE", "Perdiste"}}, "es-es");
    EXPECT_EQ(current.Text(), "Nivel 3");
    EXPECT_EQ(next.Text(), "4");
    EXPECT_EQ(result.Text(), "You win!");
    // The next finish looks its text up again, so the result label does pick up the new table from
    // here on.
    stages.FinishStageFailure(0.0f);
    EXPECT_EQ(result.Text(), "Perdiste");
}

// A bar with an initial width of 0 and a range of 100 to 500, so a fill f settles at 100 + 400 *
// f. The limits are set before injection, and the height of 40 is there to show that only the
// width is driven.
class ProgressFixture : public test::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        engine::GameObject& object = Make("Bar", nullptr, {0.0f, 40.0f});
        rect = object.GetComponent<engine::UiRect>();
        bar = &object.AddComponent<game::StageProgressBar>();
        bar->minWidth = 100.0f;
        bar->maxWidth = 500.0f;
        Injected(*bar);
    }
    engine::UiRect* rect = nullptr;
    game::StageProgressBar* bar = nullptr;
};

TEST_F(ProgressFixture, EasesTowardsTheReportedFill) {
    // Half full means a target of 100 + 400 * 0.5 = 300. Reporting it moves nothing yet; the width
    // changes when frames run.
    stages.UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(rect->Width(), 0.0f) << "eases, does not jump";
    Frames(1);
    // A fifth of the frame's step towards 300 at 5 per second × 1/16 s.
    EXPECT_NEAR(rect->Width(), 300.0f * 5.0f / 16.0f, kEps);
    Frames(1);
    // Each frame covers 5/16 of the distance still left, not of the whole. The first goes from 0
    // to 93.75, the second adds 206.25 * 5/16 and reaches about 158.2.
    const float second = 300.0f * 5.0f / 16.0f;
    EXPECT_NEAR(rect->Width(), second + (300.0f - second) * 5.0f / 16.0f, kEps);
    Seconds(3.0f);
    EXPECT_NEAR(rect->Width(), 300.0f, 0.01f);
    EXPECT_FLOAT_EQ(rect->Height(), 40.0f);
}

TEST_F(ProgressFixture, AReportOfZeroEmptiesAtOnceAndGrowsBackToTheMinimum) {
    stages.UpdateProgress(1.0f);
    Seconds(3.0f);
    // Stops the test if the bar never filled, since the drop to zero below would then prove
    // nothing.
    ASSERT_NEAR(rect->Width(), 500.0f, 0.01f);
    // Zero is the one report that skips the easing: the width falls from 500 to 0 before any frame
    // runs. The target for an empty fill is still the minimum, so later frames bring it up to 100.
    stages.UpdateProgress(0.0f);
    EXPECT_FLOAT_EQ(rect->Width(), 0.0f);
    Seconds(3.0f);
    EXPECT_NEAR(rect->Width(), 100.0f, 0.01f);
}

struct ClampCase {
    float progress;
    float width;
};

// Adds the parameter through WithParamInterface because ProgressFixture already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class ProgressClamp : public ProgressFixture, public testing::WithParamInterface<ClampCase> {};

TEST_P(ProgressClamp, ReportsOutsideZeroToOneAreClampedForTheWidth) {
    stages.UpdateProgress(GetParam().progress);
    Seconds(4.0f);
    EXPECT_NEAR(rect->Width(), GetParam().width, 0.01f);
    // Clamping applies to the width alone: a report of 2 settles at 500, yet TargetFill still
    // returns 2.
    EXPECT_FLOAT_EQ(bar->TargetFill(), GetParam().progress) << "the report itself is kept as it came";
}

// 2 is held to a full 500 and -1 to the minimum of 100, while 0.25 lies inside the range and gives
// 100 + 400 * 0.25 = 200.
INSTANTIATE_TEST_SUITE_P(Clamp, ProgressClamp,
                         testing::Values(ClampCase{2.0f, 500.0f}, ClampCase{-1.0f, 100.0f},
                                         ClampCase{0.25f, 200.0f}));

TEST_F(StageLabelsTest, TheNextStageBackgroundIsDrawnFromAFullReportOn) {
    engine::GameObject& object = Make("Background");
    auto& image = object.AddComponent<engine::Image>();
    Injected(object.AddComponent<game::NextStageLabelBackground>());
    // The values run in order on one component. 0.99 and 1 pin the threshold, and the closing 0.5
    // shows that the image is switched off again.
    for (auto [progress, drawn] : {std::pair{0.0f, false}, std::pair{0.99f, false}, std::pair{1.0f, true},
                                   std::pair{1.5f, true}, std::pair{0.5f, false}}) {
        stages.UpdateProgress(progress);
        EXPECT_EQ(image.IsEnabled(), drawn) << "progress " << progress;
    }
}

TEST_F(StageLabelsTest, AnElementStaysHiddenByScaleUntilItsStage) {
    engine::GameObject& object = Make("Shop");
    auto& hide = object.AddComponent<game::HideUIElementUntilStage>();
    hide.showOnLevel = 3;
    // Stage 1 is below the threshold of 3, so the element must already be hidden after injection,
    // before any spawn arrives.
    stages.id = 1;
    Injected(hide);
    EXPECT_EQ(object.GetTransform().LocalScale(), engine::Vec3(0.0f));
    for (auto [stage, shown] :
         {std::pair{0, false}, std::pair{2, false}, std::pair{3, true}, std::pair{4, true}}) {
        // The threshold is compared with the zero-based id and is inclusive: 2 hides, 3 shows.
        stages.spawned.Raise(stage, stages.stage);
        EXPECT_EQ(object.GetTransform().LocalScale(), shown ? engine::Vec3(1.0f) : engine::Vec3(0.0f))
            << "stage " << stage;
        // Hiding goes through the scale, so the object stays active in both states.
        EXPECT_TRUE(object.ActiveSelf());
    }
    engine::GameObject& always = Make("Always");
    // With showOnLevel left at its default, the element shows for the held stage 1.
    Injected(always.AddComponent<game::HideUIElementUntilStage>());
    EXPECT_EQ(always.GetTransform().LocalScale(), engine::Vec3(1.0f));
}

class CelebrationFixture : public test::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        engine::GameObject& object = Make("Confetti");
        effect = &object.AddComponent<engine::ParticleEffect>();
        celebration = &Injected(object.AddComponent<game::StageFinishedParticleSystem>());
    }
    engine::ParticleEffect* effect = nullptr;
    game::StageFinishedParticleSystem* celebration = nullptr;
};

TEST_F(CelebrationFixture, AWinBurstsAtOnceThenEveryThreeToFiveSecondsUntilTheNextSpawn) {
    stages.finished.Raise(0, true);
    // Runs one frame before counting, so the first burst may come in the frame after the event.
    Frames(1);
    EXPECT_EQ(effect->PlayCount(), 1);
    // Rounds to 46 frames, or 2.875 s, which stays short of the smallest gap of 3 s.
    Seconds(2.9f);
    EXPECT_EQ(effect->PlayCount(), 1);
    // Past the longest gap of 5 s but before 6 s, so exactly one more burst fits whatever gap was
    // drawn.
    Seconds(2.2f);  // 5.1 s after the first burst
    EXPECT_EQ(effect->PlayCount(), 2);
    Seconds(20.0f);
    // Integer division bounds the random gaps: at least 2 + 4 = 6 plays and at most 2 + 6 + 1 = 9.
    // The extra one allows for a second burst that came early, leaving part of the next gap
    // already spent.
    EXPECT_GE(effect->PlayCount(), 2 + 20 / 5);
    EXPECT_LE(effect->PlayCount(), 2 + 20 / 3 + 1);
    stages.spawned.Raise(1, stages.stage);
    const int atSpawn = effect->PlayCount();
    // Twice the longest gap, so a burst still pending after the spawn would show up in the count.
    Seconds(10.0f);
    EXPECT_EQ(effect->PlayCount(), atSpawn);
    EXPECT_FALSE(celebration->IsFiring());
}

TEST_F(CelebrationFixture, ALossDoesNotBurst) {
    stages.finished.Raise(0, false);
    Seconds(10.0f);
    EXPECT_EQ(effect->PlayCount(), 0);
}

TEST_F(StageLabelsTest, DecorationsSpinAndSwingInGameTime) {
    engine::GameObject& spinner = Make("Shine");
    Injected(spinner.AddComponent<game::RotateUIView>());
    engine::GameObject& swinger = Make("Hand");
    Injected(swinger.AddComponent<game::UIAnimationSwing>());
    Seconds(0.5f);
    // Adding a full turn before fmod makes equal angles compare equal: -300 and 60 both give 60.
    EXPECT_NEAR(std::fmod(spinner.GetTransform().LocalEulerAngles().z + 360.0f, 360.0f), 60.0f, 0.01f);
    // The swing follows the clock itself, 15 degrees either way at 5 radians per second, so the
    // expected angle is taken from the engine's game time.
    const double t = engine.GetTime().GameTime();
    EXPECT_NEAR(swinger.GetTransform().LocalEulerAngles().z, 15.0 * std::sin(t * 5.0), 0.01);
    // Seconds counts unscaled time, so frames keep running while game time stands still and the
    // spinner must hold its angle.
    engine.GetTime().SetTimeScale(0.0f);
    const float before = spinner.GetTransform().LocalEulerAngles().z;
    Seconds(1.0f);
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, before, 1e-4f);
}

TEST_F(StageLabelsTest, AResultLabelDestroyedBeforeItWokeNoLongerHearsFinishedStages) {
    engine::GameObject& object = Make("Result");
    // Deactivated before the component is added, so injection happens while the label has not
    // woken.
    object.SetActive(false);
    object.AddComponent<engine::TextLabel>();
    auto& label = Injected(object.AddComponent<game::StageResultLabel>());
    const std::size_t finished = stages.finished.HandlerCount();
    // The subscription made at injection must end with Destroy even though the label never woke.
    // The count is checked before any frame runs, and the finish raised afterwards would reach a
    // destroyed label if its handler were still there.
    label.Destroy();
    EXPECT_EQ(stages.finished.HandlerCount(), finished - 1);
    stages.FinishStageSuccess(0.0f);
}

}  // namespace
