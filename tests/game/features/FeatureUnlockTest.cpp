/*
 * Checks how stages lead to feature unlocks, from picking the milestones around a stage to the
 * progress track and the window that announces a feature. The first part tests the config's lookup
 * alone with a table of cases. The rest composes the real service, window and track view in a
 * small scene with fake stages and translations. A test fills the installer's config first, then
 * calls Compose, then spawns stages and reads what the window and the marks show.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/features/FeatureUnlockLayoutView.h"
#include "game/features/FeatureUnlockService.h"
#include "game/features/FeatureUnlockWidgetView.h"
#include "game/features/FeatureUnlockWindow.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/frame/Game.h"
#include "game/interfaces/IFeatureUnlockService.h"
#include "game/shared/Window.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeStagesService.h"
#include "tests/support/fakes/FakeTranslationService.h"

namespace {

// The picture id is derived from the name, so "desert" gets "feature-desert", which the
// announcement test looks for on the window's image.
game::FeatureUnlockConfig Feature(int stage, const std::string& name) {
    return {stage, name, "feature-" + name};
}

// ---- The track's milestones ------------------------------------------------------------------------

struct MilestoneCase {
    // Used as the last part of the generated test's name, so it must be unique and made of letters
    // and digits.
    const char* name;
    std::vector<int> milestones;
    int stage;
    int previous;  // -1: none
    int next;      // -1: none
};

// Has no state of its own; each case builds the config it needs.
class Milestones : public testing::TestWithParam<MilestoneCase> {};

// A milestone counts as previous on its own stage: with {5, 10}, stage 5 gives 5 and 10, and stage
// 10 gives 10 and no next one.
TEST_P(Milestones, PreviousIsTheLastAtOrBelowAndNextTheFirstAbove) {
    const MilestoneCase c = GetParam();
    game::FeaturesUnlockConfig config;
    for (int m : c.milestones)
        config.progressBarFeatures.push_back(Feature(m, std::to_string(m)));
    const auto [previous, next] = config.GetPreviousAndNextFeatureForStage(c.stage);
    // A missing neighbour comes back as null and is turned into -1 to compare with the table,
    // which uses no negative milestone.
    EXPECT_EQ(previous ? previous->showOnLevel : -1, c.previous);
    EXPECT_EQ(next ? next->showOnLevel : -1, c.next);
}

INSTANTIATE_TEST_SUITE_P(Cases, Milestones,
                         testing::Values(MilestoneCase{"BetweenTwo", {5, 10}, 7, 5, 10},
                                         MilestoneCase{"BeforeTheFirst", {5, 10}, 2, -1, 5},
                                         MilestoneCase{"OnAMilestone", {5, 10}, 5, 5, 10},
                                         MilestoneCase{"OnTheLast", {5, 10}, 10, 10, -1},
                                         MilestoneCase{"BeyondTheLast", {5, 10}, 12, 10, -1},
                                         MilestoneCase{"NoMilestones", {}, 3, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The service, the window and the track in a composed scene -------------------------------------

/// A mark as the template builds it: four images the view switches.
void RegisterMark(engine::Templates& templates) {
    // The name must equal the widgetPrefab that Compose sets, as that is how the track finds its
    // mark.
    templates.Register("Mark", [](engine::GameObject& root) {
        root.AddComponent<engine::UiRect>().SetSize({50.0f, 50.0f});
        auto& view = root.AddComponent<game::FeatureUnlockWidgetView>();
        // Each image sits on a child object of its own, so the view can switch them one by one and
        // Marks() can read each state separately.
        auto image = [&root](const char* name) {
            return &root.CreateChild(name).AddComponent<engine::Image>();
        };
        view.unlockedImage = image("Unlocked");
        view.currentImage = image("Current");
        view.rewardImage = image("Reward");
        view.connector = image("Connector");
    });
}

class FeatureUnlockTest : public testing::Test {
protected:
    // Builds everything a test needs, once, after the test has filled installer->config. Without a
    // window the service and the track are still made, which lets a test see what happens when
    // there is nothing to announce in.
    void Compose(bool withWindow = true) {
        RegisterMark(engine.GetTemplates());
        // The facilities and the two fakes are bound before the installer and before Compose,
        // which has to find a binding for whatever the service depends on.
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::ITranslationService>(translation);
        installer->config.widgetPrefab = "Mark";
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::FeatureUnlockService>();
        ASSERT_NE(service, nullptr);

        canvas = &engine.GetScenes().CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The canvas is off while its objects are put together and the window's label and image
        // are assigned, and is switched on once the tree is complete.
        canvas->SetActive(false);
        if (withWindow) {
            engine::GameObject& object = canvas->CreateChild("FeatureWindow");
            object.AddComponent<engine::UiRect>();
            object.AddComponent<engine::FadingGroup>().SetAlpha(0.0f);
            window = &object.AddComponent<game::Window>();
            auto& unlock = object.AddComponent<game::FeatureUnlockWindow>();
            // The child names "Name" and "Picture" matter: ShownName() and the announcement test
            // find the objects by them.
            unlock.featureNameLabel = &object.CreateChild("Name").AddComponent<engine::TextLabel>();
            unlock.featureImage = &object.CreateChild("Picture").AddComponent<engine::Image>();
        }
        engine::GameObject& track = canvas->CreateChild("Track");
        track.AddComponent<engine::UiRect>().SetSize({500.0f, 50.0f});
        layout = &track.AddComponent<game::FeatureUnlockLayoutView>();
        canvas->SetActive(true);
        // The components are added by hand, so their dependencies are handed over by hand as well;
        // the cast picks out those that take any.
        for (auto* c : canvas->GetComponentsInChildren<engine::Component>(true)) {
            if (auto* injectable = dynamic_cast<engine::Injectable*>(c)) {
                ASSERT_TRUE(injectable->InjectFrom(container));
            }
        }
    }

    // Enters a stage as the game would: the id is set first, because spawning the stage is what
    // makes the listeners look at it.
    void Spawn(int stageId) {
        stages.id = stageId;
        stages.SpawnCurrentStage();
        engine.Frame(1.0f / 60.0f);  // the marks of the last track go at the end of the step
    }

    /// Each mark as "U" (unlocked), "C" (current), "R" (reward), "-" (connector), "." for nothing shown.
    std::vector<std::string> Marks() const {
        std::vector<std::string> marks;
        for (const auto& ref : layout->SpawnedWidgets()) {
            const game::FeatureUnlockWidgetView* view = ref.Get();
            // The layout holds references that give null once their widget is destroyed. Such an
            // entry reads as "gone", so a stale one fails the comparison instead of being
            // dereferenced.
            if (view == nullptr) {
                marks.push_back("gone");
                continue;
            }
            std::string shown;
            if (view->unlockedImage->IsEnabled())
                shown += "U";
            if (view->currentImage->IsEnabled())
                shown += "C";
            if (view->rewardImage->IsEnabled())
                shown += "R";
            if (view->connector->IsEnabled())
                shown += "-";
            marks.push_back(shown.empty() ? "." : shown);
        }
        return marks;
    }

    std::string ShownName() const {
        return canvas->FindChild("FeatureWindow")
            ->FindChild("Name")
            ->GetComponent<engine::TextLabel>()
            ->Text();
    }

    // Members are destroyed in reverse order, so the container goes before the engine and the
    // fakes that were bound into it.
    test::FakeStagesService stages;
    test::FakeTranslationService translation;
    engine::Engine engine;
    engine::Container container;
    // Holds a config that tests change before Compose installs it.
    std::unique_ptr<engine::RecordInstaller<game::FeaturesUnlockConfig>> installer =
        test::TableInstaller<game::FeaturesUnlockConfig>("FeatureUnlockInstaller");
    game::FeatureUnlockService* service = nullptr;
    engine::GameObject* canvas = nullptr;
    game::Window* window = nullptr;
    game::FeatureUnlockLayoutView* layout = nullptr;
};

TEST_F(FeatureUnlockTest, TheTrackMarksEveryStageFromTheLastMilestoneToTheOneBeforeTheNext) {
    installer->config.progressBarFeatures = {Feature(5, "shop"), Feature(10, "snow")};
    Compose();
    stages.id = 7;
    engine.Frame(1.0f / 60.0f);  // its first frame builds the track for the current stage
    // From milestone 5 up to the stage before milestone 10, so 10 itself has no mark.
    EXPECT_EQ(layout->WidgetStages(), (std::vector<int>{5, 6, 7, 8, 9}));
    // At stage 7, stages 5 and 6 are unlocked, 7 is current, 8 shows only its connector, and 9
    // shows the reward. As the last mark, 9 has no connector leading on.
    EXPECT_EQ(Marks(), (std::vector<std::string>{"U-", "U-", "C-", "-", "R"}));

    Spawn(2);
    // Stage 2 has no milestone at or below it, so the track starts at 0 and runs to 4, the stage
    // before milestone 5.
    EXPECT_EQ(layout->WidgetStages(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"U-", "U-", "C-", "-", "R"}));
    // Counting the children shows that the five earlier objects were destroyed and not merely
    // dropped from the layout's list, which would leave ten.
    EXPECT_EQ(canvas->FindChild("Track")->ChildCount(), 5u) << "the old marks are gone";

    // On the last milestone and past it there is no next one, so there is nothing to lead up to
    // and the track is empty.
    for (int beyond : {10, 11}) {
        Spawn(beyond);
        EXPECT_TRUE(layout->SpawnedWidgets().empty()) << beyond;
        EXPECT_EQ(canvas->FindChild("Track")->ChildCount(), 0u) << beyond;
    }
}

TEST_F(FeatureUnlockTest, AFeatureIsAnnouncedOnceOnItsStageAndTheFirstOfTwoWins) {
    installer->config.unlockableFeatures = {Feature(1, "desert"), Feature(3, "shop"), Feature(3, "light")};
    Compose();
    // Subscribed after Compose, which creates the service, and before the first spawn, so that no
    // announcement is missed.
    test::EventRecorder<int, const game::FeatureUnlockConfig&> announced(service->OnFeatureAnnounced());
    Spawn(0);
    EXPECT_FALSE(window->IsOpened());
    Spawn(1);
    ASSERT_TRUE(window->IsOpened());
    EXPECT_EQ(ShownName(), "desert");
    EXPECT_EQ(
        canvas->FindChild("FeatureWindow")->FindChild("Picture")->GetComponent<engine::Image>()->SpriteId(),
        "feature-desert");
    // Closed by hand so that the check after the retry can tell a reopened window from one that
    // was still open.
    window->Close();
    Spawn(1);
    EXPECT_FALSE(window->IsOpened()) << "a retry announces nothing again";
    Spawn(3);
    EXPECT_EQ(ShownName(), "shop") << "of two features on one stage, the first is announced";
    // One for "desert" and one for "shop"; neither the retry of stage 1 nor "light" added another.
    ASSERT_EQ(announced.Count(), 2u);
    // Only the stage checked last is remembered, not every feature shown, so going 1, 3, 1
    // announces "desert" a second time.
    Spawn(1);
    EXPECT_EQ(announced.Count(), 3u) << "after another stage, the same one would announce again";
}

TEST_F(FeatureUnlockTest, TheAnnouncedNameIsTheTranslationOfItsCodeAndAnUntranslatedCodeShowsAsWritten) {
    // The feature's name is looked up as a translation key. The second feature's name has no entry
    // here and is shown unchanged.
    translation.texts = {{"FEATURE_SNOW", "Neue Welt: der Schnee"}};
    installer->config.unlockableFeatures = {Feature(1, "FEATURE_SNOW"), Feature(2, "Plain words")};
    Compose();
    Spawn(1);
    EXPECT_EQ(ShownName(), "Neue Welt: der Schnee");
    Spawn(2);
    EXPECT_EQ(ShownName(), "Plain words");
}

TEST_F(FeatureUnlockTest, WithoutAWindowNothingIsAnnouncedButTheStageCountsAsHandled) {
    installer->config.unlockableFeatures = {Feature(2, "snow")};
    Compose(/*withWindow=*/false);
    test::EventRecorder<int, const game::FeatureUnlockConfig&> announced(service->OnFeatureAnnounced());
    Spawn(2);
    EXPECT_EQ(announced.Count(), 0u);
    // The stage is recorded although nothing was announced, so spawning it again counts as a
    // retry.
    EXPECT_EQ(service->PreviouslyCheckedStage(), 2);
}

}  // namespace
