/*
 * Checks the limits a record's fields must keep and the error text for a broken one. FieldLimits
 * is built by chaining rules, and Check returns nothing for a good record or the field and problem
 * of the first broken rule. CheckRecord puts the file name in front and also looks up the asset
 * ids that fields hold. Most tests start from a default SampleConfig, which must pass, and then
 * spoil it.
 */
#include "engine/data/FieldLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/RecordChecks.h"
#include "tests/engine/data/SampleRecords.h"

namespace {

using engine::FieldLimits;
using test::Look;
using test::SampleConfig;
using test::Slot;

FieldLimits<SampleConfig> SampleLimits() {
    // Rules are checked in the order they are chained, so moving one can change which failure is
    // reported when several are broken. The limits given to Each run on the items of the list.
    return FieldLimits<SampleConfig>()
        .AtLeast(&SampleConfig::count, 1)
        .Above(&SampleConfig::speed, 0.0f)
        .Within(&SampleConfig::precise, 0.0, 1.0)
        .Holds(
            &SampleConfig::clipping, [](const engine::Vec2& c) { return c.x > 0.0f && c.x < c.y; },
            "must have 0 < near (x) < far (y)")
        .NotEmpty(&SampleConfig::counts)
        .Each(&SampleConfig::slots, FieldLimits<Slot>().AtLeast(&Slot::value, 0));
}

// The spoil function should break one rule, because Check reports just the first.
struct LimitCase {
    const char* name;
    std::function<void(SampleConfig&)> spoil;
    const char* field;
    const char* problem;
};

class BrokenLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(BrokenLimit, IsNamedByFieldAndProblem) {
    SampleConfig config;
    // Two items are needed so that the second can be broken and the path has to carry its index,
    // as in "slots[1].value".
    config.slots = {Slot{}, Slot{}};
    // Shows the record passes beforehand, so the later failure comes from spoil.
    ASSERT_FALSE(SampleLimits().Check(config).has_value());
    GetParam().spoil(config);
    const auto failure = SampleLimits().Check(config);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->field, GetParam().field);
    EXPECT_EQ(failure->problem, GetParam().problem);
}

// Single numbers are written as short as they go, "0" or "1.5", while a vector keeps its record
// form, "[5.0,1.0]". The strict bound is worded "more than" and the inclusive one "at least".
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLimit,
    testing::Values(LimitCase{"CountZero", [](SampleConfig& c) { c.count = 0; }, "count",
                              "0 must be at least 1"},
                    LimitCase{"SpeedAtTheStrictBound", [](SampleConfig& c) { c.speed = 0.0f; }, "speed",
                              "0 must be more than 0"},
                    LimitCase{"ChanceAboveOne", [](SampleConfig& c) { c.precise = 1.5; }, "precise",
                              "1.5 must be within 0..1"},
                    LimitCase{"FarPlaneBeforeNear",
                              [](SampleConfig& c) {
                                  // Near is above 0 but not below far, so the second half of the
                                  // condition fails.
                                  c.clipping = {5.0f, 1.0f};
                              },
                              "clipping", "[5.0,1.0] must have 0 < near (x) < far (y)"},
                    LimitCase{"EmptyList", [](SampleConfig& c) { c.counts.clear(); }, "counts",
                              "must hold at least one item"},
                    LimitCase{"SecondItemOfAList", [](SampleConfig& c) { c.slots[1].value = -1; },
                              "slots[1].value", "-1 must be at least 0"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST(FieldLimits, ARangeWhoseEndsCrossNamesTheHighEndAndBothValues) {
    const auto limits = FieldLimits<test::Span>().Ordered(&test::Span::low, &test::Span::high);
    test::Span span;
    // Equal ends are a valid range; just a low end above the high one is refused.
    span.low = span.high;
    EXPECT_FALSE(limits.Check(span).has_value());
    span.low = 4.0f;
    span.high = 2.5f;
    const auto failure = limits.Check(span);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->field, "high");
    // The high end is the field at fault, and the text gives both values, 2.5 and 4, so the reader
    // need not look up the other.
    EXPECT_EQ(failure->problem, "2.5 is less than low (4)");
}

TEST(FieldLimits, ValuesOnTheBoundsAreAllowedAndTheFirstBrokenLimitIsReported) {
    SampleConfig config;
    config.count = 1;
    config.precise = 1.0;
    EXPECT_FALSE(SampleLimits().Check(config).has_value());
    config.count = 0;
    // Both count and speed are now broken; count is reported because its rule comes first in
    // SampleLimits.
    config.speed = -1.0f;
    EXPECT_EQ(SampleLimits().Check(config)->field, "count");
}

TEST(CheckRecord, AssetIdsAreCheckedWhetherAuthoredOrOnCreationAndAnEmptyIdNamesNone) {
    // An entry pairs a field's path with the kind of asset its id must name. "sprites" is a list,
    // so its ids are checked item by item.
    const std::vector<engine::AssetCheck> assets = {{"look.prefab", "template", {}},
                                                    {"sprites", "sprite", {}}};
    std::vector<std::string> known = {"Mover", "hat"};
    // Holds known by reference, so assigning known further down changes what this lookup finds
    // without building it again.
    const engine::AssetLookup lookup = [&](const std::string& kind, const std::string& id) {
        return kind != "nothing" && std::find(known.begin(), known.end(), id) != known.end();
    };
    SampleConfig config;
    config.sprites = {"hat", ""};
    // "Mover" is the default of look.prefab and is known, "hat" is known, and the empty id is
    // skipped, so nothing is missing.
    EXPECT_TRUE(engine::CheckRecord(config, "sample.json", assets, lookup, {}).ok);

    config.sprites = {"hat", "cape"};
    EXPECT_EQ(engine::CheckRecord(config, "sample.json", assets, lookup, {}).error,
              "sample.json: field \"sprites[1]\": names a missing sprite \"cape\"");
    // "Mover" is the record's own on-creation value, never written in a file, and still checked.
    known = {"hat", "cape"};
    // With "cape" now known the sprites pass, which leaves "Mover" as the missing id.
    EXPECT_EQ(engine::CheckRecord(config, "sample.json", assets, lookup, {}).error,
              "sample.json: field \"look.prefab\": names a missing template \"Mover\"");
}

TEST(CheckRecord, ABrokenLimitIsOneLineNamingTheFileTheFieldAndTheProblem) {
    SampleConfig config;
    config.count = 0;
    // No asset checks are passed, so the limits alone decide the result.
    const engine::DataResult result = engine::CheckRecord(config, "run/sample.json", {}, {}, SampleLimits());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "run/sample.json: field \"count\": 0 must be at least 1");
}

}  // namespace
