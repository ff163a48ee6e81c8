/*
 * Checks the asset registry, which files shared objects under their type together with an id.
 * Tests register a few assets, look them up and read the captured log, since a failed Find or
 * Register must leave exactly one error while Has stays silent.
 */
#include "engine/render/Assets.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Assets;
using engine::LogCapture;
using engine::LogLevel;
using engine::Material;

TEST(AssetsTest, FindsWhatWasRegisteredByKindAndId) {
    Assets assets;
    auto positive = std::make_shared<Material>("Positive");
    ASSERT_TRUE(assets.Register("gate-positive", positive));
    // The same id is accepted again because the type differs; a clash needs both to match.
    ASSERT_TRUE(assets.Register("gate-positive", std::make_shared<engine::Sprite>()));

    // Compares pointers, so the registry must hand back the registered object itself and not a
    // copy.
    EXPECT_EQ(assets.Find<Material>("gate-positive"), positive);
    EXPECT_TRUE(assets.Has<engine::Sprite>("gate-positive"));
    EXPECT_FALSE(assets.Has<engine::Mesh>("gate-positive"));
}

TEST(AssetsTest, MissingIdGivesNullAndOneErrorNamingItAndTheAsker) {
    LogCapture capture;
    Assets assets;
    assets.Register("cube", std::make_shared<engine::Mesh>());
    // The second argument says who wanted the asset and appears in the error; the next lookup
    // omits it, and its message ends after the id.
    EXPECT_EQ(assets.Find<Material>("gate-negative", "content/gates.json: negativeMaterial"), nullptr);
    EXPECT_EQ(assets.Find<engine::Mesh>("capsule"), nullptr);
    ASSERT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_EQ(capture.Count(
                  LogLevel::Error,
                  "Missing material \"gate-negative\" (asked for by content/gates.json: negativeMaterial)"),
              1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Missing mesh \"capsule\""), 1);
}

TEST(AssetsTest, HasNeverComplains) {
    LogCapture capture;
    Assets assets;
    EXPECT_FALSE(assets.Has<Material>("nothing"));
    EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST(AssetsTest, RefusesEmptyIdNullAssetAndDuplicatesKeepingTheFirst) {
    LogCapture capture;
    Assets assets;
    auto first = std::make_shared<Material>("First");
    EXPECT_FALSE(assets.Register("", first));
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(assets.Register<Material>("fog", nullptr));
    // Succeeds after the null attempt, so a refused registration does not occupy the id.
    EXPECT_TRUE(assets.Register("fog", first));
    EXPECT_FALSE(assets.Register("fog", std::make_shared<Material>("Second")));
    EXPECT_EQ(assets.Find<Material>("fog"), first);
    // One error each for the empty id, the null asset and the duplicate.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
    EXPECT_EQ(capture.Count(LogLevel::Error, "already registered"), 1);
}

TEST(AssetsTest, IdsAreListedSortedPerKind) {
    Assets assets;
    assets.Register("plane", std::make_shared<engine::Mesh>());
    assets.Register("cube", std::make_shared<engine::Mesh>());
    assets.Register("arrow", std::make_shared<engine::Sprite>());
    // The meshes went in as plane, then cube, so this order comes from sorting. The sprite arrow
    // is left out because it is another type.
    EXPECT_EQ(assets.Ids<engine::Mesh>(), (std::vector<std::string>{"cube", "plane"}));
    EXPECT_TRUE(assets.Ids<Material>().empty());
}

}  // namespace
