/*
 * Checks binding lines, the short declarations that tie an interface to its service and config
 * record. A line becomes an installer through MakeInstaller; the installer owns the config, can
 * load it from a file, and is handed to a Container that composes and resolves the services.
 * Constructors write to a shared journal, so the tests can see when a service is created. The last
 * test edits a record through the catalog instead.
 */
#include "engine/di/Binding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Log.h"
#include "engine/data/RecordCatalog.h"
#include "engine/di/Container.h"
#include "tests/engine/di/Journal.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Binding;
using engine::FieldLimits;
using test::Journal;
using test::JournalHas;

struct GoldConfig {
    int reward = 5;
    std::string coinPrefab = "Coin";
};
BOOST_DESCRIBE_STRUCT(GoldConfig, (), (reward, coinPrefab))

struct IGoldService {
    virtual ~IGoldService() = default;
};
class GoldService : public IGoldService {
public:
    GoldService() { Journal().push_back("new Gold"); }
    int Reward() const { return _reward; }

private:
    // Construct is private, so the container reaches it through ContainerAccess.
    friend class engine::ContainerAccess;
    // Copies the number, so a later change to the config does not reach a service that is already
    // constructed.
    void Construct(const GoldConfig& config) { _reward = config.reward; }
    int _reward = 0;
};

struct IAdsService {
    virtual ~IAdsService() = default;
};
class AdsService : public IAdsService {
public:
    AdsService() { Journal().push_back("new Ads"); }
};

struct LampConfig {
    engine::Color glow{1.0f, 0.5f, 0.0f, 1.0f};
};
BOOST_DESCRIBE_STRUCT(LampConfig, (), (glow))

auto GoldLine() {
    return Binding::Of<IGoldService, GoldService, GoldConfig>()
        .Eager()
        .Names("template", {"coinPrefab"})
        .Limits(FieldLimits<GoldConfig>().AtLeast(&GoldConfig::reward, 0));
}

class BindingLines : public ::testing::Test {
protected:
    // The journal outlives a single test, so entries from an earlier one would otherwise satisfy
    // JournalHas.
    void SetUp() override { Journal().clear(); }

    // The name is fixed, so each call replaces the file written before it.
    std::filesystem::path Write(const std::string& text) {
        std::filesystem::create_directories(_dir);
        const auto path = _dir / "gold.json";
        std::ofstream(path) << text;
        return path;
    }

    // Plays the asset lookup: the template Coin exists and nothing else does.
    static bool Coin(const std::string& kind, const std::string& id) {
        return kind == "template" && id == "Coin";
    }

    // Must stay above _dir, whose initializer reads it; members are initialized in the order they
    // are declared.
    test::TempDir _temp;
    std::filesystem::path _dir = _temp.Path();
};

TEST_F(BindingLines, AnEagerLineIsCreatedAtCompositionWithItsRecordAndAnOtherOnlyWhenAskedFor) {
    auto gold = GoldLine().MakeInstaller("GoldInstaller");
    // Set before Compose, because the eager service takes its reward during composition.
    gold->config.reward = 12;
    auto ads = Binding::Of<IAdsService, AdsService>().MakeInstaller("AdsInstaller");
    EXPECT_TRUE(gold->IsEager());
    EXPECT_FALSE(ads->IsEager());
    engine::Container container;
    container.Install({gold.get(), ads.get()});
    ASSERT_TRUE(container.Compose());
    EXPECT_TRUE(JournalHas("new Gold"));
    EXPECT_FALSE(JournalHas("new Ads"));
    // The container hands out the installer's own config, not a copy. The installers are declared
    // before the container and so are destroyed after it.
    EXPECT_EQ(container.Resolve<GoldConfig>(), &gold->config);
    EXPECT_EQ(static_cast<GoldService*>(container.Resolve<IGoldService>())->Reward(), 12);
    ASSERT_NE(container.Resolve<IAdsService>(), nullptr);
    EXPECT_TRUE(JournalHas("new Ads"));
}

TEST_F(BindingLines, AlsoAsItselfSharesTheOneInstanceAndARecordAloneBindsNoService) {
    auto gold =
        Binding::Of<IGoldService, GoldService, GoldConfig>().AlsoAsItself().MakeInstaller("GoldInstaller");
    auto pages = Binding::OfRecord<GoldConfig>().MakeInstaller("PagesInstaller");
    engine::Container one;
    one.Install(*gold);
    ASSERT_TRUE(one.Compose());
    // The GoldService pointer converts to its base for the comparison, so equality means one
    // object behind both types.
    EXPECT_EQ(one.Resolve<GoldService>(), one.Resolve<IGoldService>());
    engine::Container other;
    other.Install(*pages);
    ASSERT_TRUE(other.Compose());
    EXPECT_TRUE(other.IsBound<GoldConfig>());
    EXPECT_FALSE(other.IsBound<IGoldService>());
}

TEST_F(BindingLines, ABindingErrorNamesTheLineThatMadeIt) {
    auto first = GoldLine().MakeInstaller("GoldInstaller");
    auto second = Binding::Of<IGoldService, GoldService>().MakeInstaller("ShopInstaller");
    engine::LogCapture log;
    engine::Container container;
    container.Install({first.get(), second.get()});
    // The clash is reported by Compose, and the message names the second installer, the one that
    // repeats the binding.
    EXPECT_FALSE(container.Compose());
    EXPECT_TRUE(log.Contains("IGoldService is bound twice, again by ShopInstaller"));
}

TEST_F(BindingLines, LoadReadsTheRecordAndRefusesABrokenLimitOrAMissingAssetWithOneLine) {
    auto gold = GoldLine().MakeInstaller("GoldInstaller");
    // An unknown field does not stop the load; it comes back as a warning while reward is still
    // read.
    engine::DataResult read = gold->Load(Write(R"({"reward": 9, "colour": "red"})"), &Coin);
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(gold->config.reward, 9);
    EXPECT_NE(read.warning.find("colour"), std::string::npos);

    // The path is kept because the exact error text begins with it.
    const auto file = Write(R"({"reward": -1})");
    read = gold->Load(file, &Coin);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, file.generic_string() + ": field \"reward\": -1 must be at least 0");

    read = gold->Load(Write(R"({"coinPrefab": "Nugget"})"), &Coin);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("field \"coinPrefab\": names a missing template \"Nugget\""), std::string::npos)
        << read.error;
}

TEST_F(BindingLines, AnEditorEditIsHeldToWhatTheReaderTakesFromAFile) {
    // A record that names no asset and states no limits: only the reader knows a colour's range.
    auto lamp = Binding::OfRecord<LampConfig>().MakeInstaller("LampInstaller");
    engine::RecordCatalog catalog;
    // The catalog's fields act on the installer's config, so the edit through green below shows up
    // in lamp->config without another load.
    lamp->ListRecords(catalog);
    const engine::RecordCatalog::Entry* entry = catalog.Find("LampConfig");
    ASSERT_NE(entry, nullptr);
    const std::vector<engine::FieldInfo> fields = entry->fields();
    ASSERT_EQ(fields.size(), 1u);
    // A colour splits into four parts in the order r, g, b, a, so index 1 is green.
    ASSERT_EQ(fields[0].Parts().size(), 4u);
    const engine::FieldInfo& green = fields[0].Parts()[1];

    EXPECT_TRUE(green.SetText("0.25").ok);
    EXPECT_FLOAT_EQ(lamp->config.glow.g, 0.25f);
    // One value on each side of the 0 to 1 range. Each refusal has to leave the 0.25 set above in
    // place.
    for (const char* text : {"1.5", "-0.1"}) {
        const engine::DataResult refused = green.SetText(text);
        EXPECT_FALSE(refused.ok) << text;
        EXPECT_NE(refused.error.find("must be within 0..1"), std::string::npos) << refused.error;
        EXPECT_FLOAT_EQ(lamp->config.glow.g, 0.25f) << "the last good value stays after " << text;
    }
}

}  // namespace
