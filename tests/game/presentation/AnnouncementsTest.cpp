/*
 * Checks that an announcement becomes a label under a spawner, with the asked text, colour and
 * place on the screen. The real service is composed with a config naming a registered label
 * template, and spawners are added by hand and injected from the composed container. A label
 * appears once showing is switched on and a spawner exists; with several spawners the latest one
 * gets it. Tests therefore add a spawner and call SetCanShow before Show, or leave one of these
 * out to check that nothing is made.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/templates/AnnouncementLabelTemplate.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/frame/Game.h"
#include "game/interfaces/IAnnouncementsService.h"
#include "game/presentation/AnnouncementLabel.h"
#include "game/presentation/AnnouncementsConfig.h"
#include "game/presentation/AnnouncementsService.h"
#include "game/presentation/AnnouncementsSpawner.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

class AnnouncementsFixture : public testing::Test {
protected:
    void SetUp() override {
        // The sides differ, so an expectation with x and y swapped would not pass by chance.
        engine.GetInput().SetScreenSize(1000, 2000);
        content::AnnouncementLabelTemplate::Register(engine.GetTemplates());
        // The id must match the template registered above, and it is set before the installer
        // hands its config to the container.
        installer->config.labelPrefab = content::AnnouncementLabelTemplate::kId;
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = dynamic_cast<game::AnnouncementsService*>(container.Resolve<game::IAnnouncementsService>());
        ASSERT_NE(service, nullptr);
    }

    /// A spawner in the interface, injected as the game scene's components are.
    engine::GameObject& AddSpawner(const char* name) {
        auto& object = engine.GetScenes().CreateGameObject(name);
        auto& spawner = object.AddComponent<game::AnnouncementsSpawner>();
        // Injection needs the container composed in SetUp. GoogleTest's ASSERT macros return
        // without a value, so a helper that returns a reference has to use EXPECT.
        EXPECT_TRUE(spawner.InjectFrom(container));
        return object;
    }

    // Gives null for no child as well as for several, so a caller's null check also catches a
    // label made twice.
    const game::AnnouncementLabel* OnlyLabel(const engine::GameObject& spawner) const {
        if (spawner.ChildCount() != 1)
            return nullptr;
        return spawner.GetChild(0).GetComponent<game::AnnouncementLabel>();
    }

    engine::Engine engine;
    engine::Container container;
    test::FakeStagesService stages;
    std::unique_ptr<engine::RecordInstaller<game::AnnouncementsConfig>> installer =
        test::TableInstaller<game::AnnouncementsConfig>("AnnouncementsInstaller");
    game::AnnouncementsService* service = nullptr;
};

TEST_F(AnnouncementsFixture, ShowingStartsSwitchedOffSoNothingAppears) {
    // With a spawner present, the missing labels can be put down to the switch and not to having
    // nowhere to go.
    auto& spawner = AddSpawner("Spawner");
    EXPECT_FALSE(service->CanShow());
    service->Show("Hello");
    service->Show("Hello", Color{1, 0, 0, 1});
    service->Show("Hello", Vec2{0.1f, 0.1f});
    service->Show("Hello", Color{1, 0, 0, 1}, Vec2{0.1f, 0.1f});
    EXPECT_EQ(spawner.ChildCount(), 0u);
}

struct ShowCase {
    // Becomes part of the test's name, which GoogleTest limits to letters, digits and underscores.
    const char* name;
    int overload;  // 0 text, 1 colour, 2 position, 3 both
    Color color;
    Vec3 pixels;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AnnouncementsShow : public AnnouncementsFixture, public testing::WithParamInterface<ShowCase> {};

TEST_P(AnnouncementsShow, EachFormPlacesTheLabelInScreenPixelsWithItsColour) {
    const ShowCase& c = GetParam();
    auto& spawner = AddSpawner("Spawner");
    service->SetCanShow(true);
    const Color red{1, 0, 0, 1};
    const Vec2 corner{0.25f, 0.75f};
    // Overloads are picked at compile time, so each form needs a call of its own.
    switch (c.overload) {
        case 0:
            service->Show("Wow");
            break;
        case 1:
            service->Show("Wow", red);
            break;
        case 2:
            service->Show("Wow", corner);
            break;
        default:
            service->Show("Wow", red, corner);
            break;
    }
    const game::AnnouncementLabel* label = OnlyLabel(spawner);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->Label(), nullptr);
    EXPECT_EQ(label->Label()->Text(), "Wow");
    EXPECT_EQ(label->Label()->GetColor(), c.color);
    // Anchored at the asked fraction of the screen, whatever its size.
    const auto* rect = label->GetComponent<engine::UiRect>();
    ASSERT_NE(rect, nullptr);
    // Anchors are fractions, so they are scaled by the screen size from SetUp: the corner {0.25,
    // 0.75} gives 0.25 * 1000 = 250 and 0.75 * 2000 = 1500.
    EXPECT_FLOAT_EQ(rect->AnchorMin().x * 1000.0f, c.pixels.x);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y * 2000.0f, c.pixels.y);
    // Equal anchors pin the label to one point; different ones would stretch it with the screen.
    EXPECT_EQ(rect->AnchorMin(), rect->AnchorMax());
    EXPECT_EQ(label->GetTransform().GetParent(), &spawner.GetTransform());
}

// Forms without a position expect the centre, 0.5 * 1000 = 500 and 0.5 * 2000 = 1000, and forms
// without a colour expect white.
INSTANTIATE_TEST_SUITE_P(
    Table, AnnouncementsShow,
    testing::Values(ShowCase{"TextAloneIsWhiteInTheCentre", 0, {1, 1, 1, 1}, {500, 1000, 0}},
                    ShowCase{"ColourInTheCentre", 1, {1, 0, 0, 1}, {500, 1000, 0}},
                    ShowCase{"WhiteAtAPosition", 2, {1, 1, 1, 1}, {250, 1500, 0}},
                    ShowCase{"ColourAtAPosition", 3, {1, 0, 0, 1}, {250, 1500, 0}}),
    [](const testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

TEST_F(AnnouncementsFixture, TheLastRegisteredSpawnerMakesTheLabels) {
    auto& first = AddSpawner("First");
    // Added last, this spawner takes over from the first, which must stay empty instead of getting
    // a second copy of the label.
    auto& second = AddSpawner("Second");
    service->SetCanShow(true);
    service->Show("Again");
    EXPECT_EQ(first.ChildCount(), 0u);
    EXPECT_EQ(second.ChildCount(), 1u);
}

TEST_F(AnnouncementsFixture, WithoutASpawnerNothingIsShownAfterOneLine) {
    // Showing is switched on so that the call gets past that check and reaches the missing
    // spawner, which costs a warning and not a failure.
    service->SetCanShow(true);
    engine::LogCapture log;
    service->Show("Lost");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no spawner"), 1);
}

TEST(AnnouncementsConfigTest, TheAuthoredFileNamesTheLabelTemplate) {
    // A config that was never loaded names no template, so the id compared below must have come
    // from the file.
    game::AnnouncementsConfig defaults;
    EXPECT_TRUE(defaults.labelPrefab.empty());
    game::AnnouncementsConfig authored;
    const engine::DataResult read = engine::ReadRecordFile(
        std::string(CROWDLIGHT_CONTENT_DIR) + "/presentation/announcements.json", authored);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(authored.labelPrefab, content::AnnouncementLabelTemplate::kId);
}

}  // namespace
