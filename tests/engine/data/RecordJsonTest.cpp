/*
 * Checks how described records turn into JSON and back, first in memory with ToJson and
 * LoadRecordJson, then from disk with LoadRecordFile. A load lays the fields it finds over the
 * record's current values, and a failed one leaves the record as it was. Problems come back in a
 * DataResult as an error or a warning that names the file and the field path; the file loader also
 * logs them. Most tests start from a default SampleConfig or from NonDefaultConfig and compare
 * whole records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/data/OptionalFields.h"
#include "engine/data/RecordJson.h"
#include "tests/engine/data/SampleRecords.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DataResult;
using engine::LoadRecordJson;
using engine::ToJson;
using Json = nlohmann::ordered_json;
using test::SampleConfig;
using test::Shape;
using test::Slot;

// A label for the messages; the tests that use it load from JSON in memory, so no such file has to
// exist.
constexpr const char* kFile = "content/sample.json";

// Each field differs from its default in SampleConfig, so one that is skipped in writing or
// reading shows up as a mismatch. A field added to the record needs a non-default value here too.
// The title holds a quote so that escaping is exercised, and 0.1f and 1.0 / 3.0 have no exact
// binary form.
SampleConfig NonDefaultConfig() {
    SampleConfig config;
    config.speed = 0.1f;
    config.precise = 1.0 / 3.0;
    config.count = -7;
    config.enabled = false;
    config.title = "quote \" and ; here";
    config.shape = Shape::Star;
    config.clipping = {0.01f, 250.0f};
    config.offset = {1.5f, -0.17f, 363.0f};
    config.fog = {0.1f, 0.2f, 0.3f, 0.4f};
    config.turn = engine::math::FromEulerDegrees({10.0f, 20.0f, 30.0f});
    config.counts = {4, 0, -1};
    config.slots = {Slot{5, true, Shape::Square}, Slot{}, Slot{-1, false, Shape::Star}};
    config.look = {"Runner", {0.0f, 1.0f, 0.0f, 0.5f}};
    config.limit = 12;
    config.sprites = {"hat", "cape"};
    return config;
}

TEST(RecordJsonTest, ARecordReadsBackWhatItWrote) {
    const SampleConfig original = NonDefaultConfig();
    // Through text, as a file would carry it.
    const Json json = Json::parse(ToJson(original).dump());
    // Starts from the defaults, so equality with the original can come only from what was read.
    SampleConfig loaded;
    const DataResult result = LoadRecordJson(json, loaded, kFile);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.warning.empty()) << result.warning;
    EXPECT_EQ(loaded, original);
}

// The largest and lowest floats must pass the range check that refuses 1e300, and the smallest
// subnormal must not be flushed to zero on its way through text.
TEST(RecordJsonTest, ExtremeFloatsReadBackExactly) {
    for (const float value : {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                              std::numeric_limits<float>::denorm_min(), 1.0f / 3.0f, -0.0f}) {
        SampleConfig original;
        original.speed = value;
        SampleConfig loaded;
        ASSERT_TRUE(LoadRecordJson(Json::parse(ToJson(original).dump()), loaded, kFile).ok) << value;
        EXPECT_EQ(loaded.speed, value);
        // -0.0f compares equal to 0.0f, so a lost sign would pass the check above unnoticed.
        EXPECT_EQ(std::signbit(loaded.speed), std::signbit(value));
    }
}

TEST(RecordJsonTest, WritingKeepsDeclarationOrderAndReadableForms) {
    const Json json = ToJson(NonDefaultConfig());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    // The order survives because Json is ordered_json; plain nlohmann::json would sort the keys by
    // name.
    EXPECT_EQ(keys, (std::vector<std::string>{"speed", "precise", "count", "enabled", "title", "shape",
                                              "clipping", "offset", "fog", "turn", "counts", "slots", "look",
                                              "limit", "sprites"}));
    // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to use the
    // short form that still reads back to the same float.
    EXPECT_EQ(json["speed"].dump(), "0.1");
    EXPECT_EQ(json["shape"], "Star");
    EXPECT_EQ(json["offset"].dump(), "[1.5,-0.17,363.0]");
    EXPECT_EQ(json["fog"].dump(), "[0.1,0.2,0.3,0.4]");
    EXPECT_EQ(json["slots"][0].dump(), R"({"value":5,"isMoving":true,"shape":"Square"})");
    EXPECT_EQ(ToJson(SampleConfig{})["limit"], nullptr);
}

// A nested object is merged field by field as well: naming only look.prefab leaves look.tint at
// its default.
TEST(RecordJsonTest, MissingFieldsKeepTheirOnCreationValues) {
    SampleConfig loaded;
    ASSERT_TRUE(
        LoadRecordJson(Json::parse(R"({"count": 9, "look": {"prefab": "Other"}})"), loaded, kFile).ok);
    SampleConfig expected;
    expected.count = 9;
    expected.look.prefab = "Other";
    EXPECT_EQ(loaded, expected);
}

// The game loads a file that lost fields; an authoring check hears of each one a record does not
// declare optional, by path, and of no std::optional field.
TEST(RecordJsonTest, MissingFieldsAreLinesOnlyWhileAnAuthoringCheckAsks) {
    // The one slot lacks isMoving, which Slot lists as optional, and shape, which it does not.
    // Only shape should be reported. The top level also lacks limit, a std::optional.
    const Json json = Json::parse(R"({"speed": 1, "slots": [{"value": 2}], "look": {"prefab": "X"}})");
    {
        // The inner block ends this capture before the second one starts, so each sees the lines
        // of its own load.
        engine::LogCapture quiet;
        SampleConfig loaded;
        ASSERT_TRUE(LoadRecordJson(json, loaded, kFile).ok);
        EXPECT_TRUE(quiet.Lines().empty());
    }
    engine::LogCapture log;
    std::set<std::string> fields;
    {
        // Reporting lasts as long as this object lives. The block keeps it to one load.
        const engine::ReportMissingFields report;
        SampleConfig loaded;
        ASSERT_TRUE(LoadRecordJson(json, loaded, kFile).ok);
        EXPECT_FLOAT_EQ(loaded.speed, 1.0f);
        EXPECT_EQ(loaded.count, SampleConfig{}.count) << "a missing field still keeps its value";
    }
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_EQ(line.text.rfind("content: content/sample.json: record ", 0), 0u) << line.text;
        const std::size_t open = line.text.find("field \"");
        ASSERT_NE(open, std::string::npos) << line.text;
        // Seven is the length of the text field followed by a space and the opening quote, so from
        // is the first character of the path and the next quote ends it.
        const std::size_t from = open + 7;
        fields.insert(line.text.substr(from, line.text.find('"', from) - from));
    }
    // Of the fifteen top-level fields, speed, slots and look are present and limit is optional,
    // which leaves eleven. The other two lie inside the slot and the look. A set is used, so the
    // order of the log lines does not matter.
    EXPECT_EQ(fields,
              (std::set<std::string>{"precise", "count", "enabled", "title", "shape", "clipping", "offset",
                                     "fog", "turn", "counts", "slots[0].shape", "look.tint", "sprites"}));
}

// Each element is built as a default Slot, value 2, not moving, Circle, before its own fields are
// applied. The first therefore keeps value 2 and the second keeps isMoving false.
TEST(RecordJsonTest, ListElementsStartFromOnCreationValues) {
    SampleConfig loaded;
    ASSERT_TRUE(
        LoadRecordJson(Json::parse(R"({"slots": [{"isMoving": true}, {"value": 8}]})"), loaded, kFile).ok);
    EXPECT_EQ(loaded.slots, (std::vector<Slot>{Slot{2, true, Shape::Circle}, Slot{8, false, Shape::Circle}}));
}

// A whole number may be written as 4.0, an enum by its number, and a vector or colour as an object
// with some of its parts. Parts left out keep their earlier values: offset.y stays 1, and the tint
// keeps red 1, blue 0 and alpha 1.
TEST(RecordJsonTest, AlternativeFormsAreAccepted) {
    SampleConfig loaded;
    const DataResult result = LoadRecordJson(Json::parse(R"({
        "count": 4.0,
        "shape": 5,
        "offset": {"x": 2, "z": 7},
        "fog": [0.2, 0.4, 0.6],
        "look": {"tint": {"g": 0.5}},
        "slots": [{"shape": "Square"}, {"shape": 0}],
        "limit": null
    })"),
                                             loaded, kFile);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(loaded.count, 4);
    EXPECT_EQ(loaded.shape, Shape::Star);
    EXPECT_EQ(loaded.offset, engine::Vec3(2.0f, 1.0f, 7.0f));
    // Three numbers are enough for a colour; alpha ends up as 1, which is also the default fog's
    // alpha.
    EXPECT_EQ(loaded.fog, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(loaded.look.tint, (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(loaded.slots[0].shape, Shape::Square);
    EXPECT_EQ(loaded.slots[1].shape, Shape::Circle);
    EXPECT_FALSE(loaded.limit.has_value());
}

// The description of DerivedRecord names its base, so id is read and written along with weight and
// stands before it.
TEST(RecordJsonTest, InheritedFieldsComeFirst) {
    test::DerivedRecord record;
    ASSERT_TRUE(LoadRecordJson(Json::parse(R"({"id": "d", "weight": 2.5})"), record, kFile).ok);
    EXPECT_EQ(record.id, "d");
    EXPECT_EQ(record.weight, 2.5f);
    EXPECT_EQ(ToJson(record).dump(), R"({"id":"d","weight":2.5})");
}

// The error is compared as a whole string, so any change to the wording of the reader's messages
// has to be made in the table too.
struct BadCase {
    const char* json;
    const char* error;
};

class RecordJsonErrorTest : public ::testing::TestWithParam<BadCase> {};

// The record starts away from its defaults, so both a partial write and a reset to defaults would
// be noticed. In the first row count is valid and comes before the bad slots[2].value, yet it must
// not reach the record.
TEST_P(RecordJsonErrorTest, NamesTheFileTheFieldAndTheProblemAndChangesNothing) {
    SampleConfig record = NonDefaultConfig();
    const DataResult result = LoadRecordJson(Json::parse(GetParam().json), record, kFile);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(record, NonDefaultConfig());
}

// Some rows sit beside accepted forms. 2.5 fails for an int where 4.0 passes; 5000000000 is above
// the int maximum of 2147483647; 1e300 is a valid double but beyond float's limit of about 3.4e38;
// and 2 falls in the gap between Square and Star.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonErrorTest,
    ::testing::Values(
        BadCase{R"({"count": 1, "slots": [{}, {}, {"value": "x"}]})",
                R"(content/sample.json: field "slots[2].value": expected a whole number, got a string)"},
        BadCase{R"({"speed": "fast"})",
                R"(content/sample.json: field "speed": expected a number, got a string)"},
        BadCase{R"({"enabled": 1})",
                R"(content/sample.json: field "enabled": expected true or false, got a number)"},
        BadCase{R"({"title": null})", R"(content/sample.json: field "title": expected a string, got null)"},
        BadCase{R"({"shape": "Hexagon"})",
                R"(content/sample.json: field "shape": "Hexagon" is not one of Circle, Square, Star)"},
        BadCase{R"({"shape": 2})",
                R"(content/sample.json: field "shape": 2 is not a value of Shape (Circle, Square, Star))"},
        BadCase{R"({"shape": true})",
                R"(content/sample.json: field "shape": expected one of Circle, Square, Star, got true)"},
        BadCase{R"({"offset": [1, 2]})",
                R"(content/sample.json: field "offset": expected [x, y, z], got a list of 2)"},
        BadCase{R"({"offset": [1, "a", 3]})",
                R"(content/sample.json: field "offset[1]": expected a number, got a string)"},
        BadCase{R"({"clipping": {"y": false}})",
                R"(content/sample.json: field "clipping.y": expected a number, got false)"},
        BadCase{R"({"fog": "red"})",
                R"(content/sample.json: field "fog": expected [r, g, b, a], got a string)"},
        BadCase{R"({"counts": {}})",
                R"(content/sample.json: field "counts": expected a list, got an object)"},
        BadCase{R"({"counts": [1, 2.5]})",
                R"(content/sample.json: field "counts[1]": expected a whole number, got 2.5)"},
        BadCase{R"({"count": 5000000000})",
                R"(content/sample.json: field "count": 5000000000 does not fit in int)"},
        BadCase{R"({"speed": 1e300})",
                R"(content/sample.json: field "speed": 1e+300 is out of range for float)"},
        BadCase{R"({"fog": [1.5, 0, 0, 1]})",
                R"(content/sample.json: field "fog[0]": 1.5 must be within 0..1)"},
        BadCase{R"({"look": {"tint": {"r": 1, "g": -0.25, "b": 0}}})",
                R"(content/sample.json: field "look.tint.g": -0.25 must be within 0..1)"},
        BadCase{R"({"look": {"tint": [1, 1]}})",
                R"(content/sample.json: field "look.tint": expected [r, g, b, a], got a list of 2)"},
        BadCase{R"({"look": "Runner"})",
                R"(content/sample.json: field "look": expected an object, got a string)"},
        BadCase{R"({"limit": "x"})",
                R"(content/sample.json: field "limit": expected a whole number, got a string)"},
        BadCase{R"([1, 2])", R"(content/sample.json: expected an object, got a list)"}));

TEST(RecordJsonTest, UnknownFieldsWarnOnceByDefault) {
    SampleConfig record;
    const DataResult result = LoadRecordJson(
        Json::parse(R"({"cuont": 1, "look": {"colour": [1, 1, 1]}, "count": 6})"), record, kFile);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(record.count, 6);
    // Both names share one warning. The nested one comes first although cuont stands earlier in
    // the text.
    EXPECT_EQ(result.warning, R"(content/sample.json: unknown fields ignored: "look.colour", "cuont")");
}

// The same JSON is loaded twice into the same record. With Fail, count stays at its default 3
// although the file gives 6; with Ignore it becomes 6 and no warning is left.
TEST(RecordJsonTest, UnknownFieldsCanFailOrBeIgnored) {
    const Json json = Json::parse(R"({"count": 6, "slots": [{"valeu": 1}]})");
    SampleConfig record;
    engine::LoadOptions strict;
    strict.unknownFields = engine::UnknownFields::Fail;
    const DataResult failed = LoadRecordJson(json, record, kFile, strict);
    EXPECT_EQ(failed.error, R"(content/sample.json: field "slots[0].valeu": unknown field)");
    EXPECT_EQ(record.count, 3);

    engine::LoadOptions quiet;
    quiet.unknownFields = engine::UnknownFields::Ignore;
    const DataResult ignored = LoadRecordJson(json, record, kFile, quiet);
    EXPECT_TRUE(ignored.ok);
    EXPECT_TRUE(ignored.warning.empty());
    EXPECT_EQ(record.count, 6);
}

TEST(RecordJsonTest, AssetIdsAreCheckedWhereMarked) {
    const std::set<std::string> templates = {"Mover", "Runner"};
    const std::set<std::string> sprites = {"hat"};
    engine::LoadOptions options;
    // Each rule gives a field path, the kind used in the message and a test for the id. The
    // lambdas refer to the local sets, so the sets must outlive options. A rule on a list applies
    // to its elements, which is why the error below names sprites[1].
    options.assets = {
        {"look.prefab", "template", [&](const std::string& id) { return templates.contains(id); }},
        {"sprites", "sprite", [&](const std::string& id) { return sprites.contains(id); }},
    };

    SampleConfig record;
    EXPECT_TRUE(LoadRecordJson(Json::parse(R"({"look": {"prefab": "Runner"}, "sprites": ["hat", ""]})"),
                               record, kFile, options)
                    .ok);
    // Unmarked strings are not ids.
    EXPECT_TRUE(LoadRecordJson(Json::parse(R"({"title": "Ghost"})"), record, kFile, options).ok);

    const DataResult missingSprite =
        LoadRecordJson(Json::parse(R"({"sprites": ["hat", "crown"]})"), record, kFile, options);
    EXPECT_EQ(missingSprite.error,
              R"(content/sample.json: field "sprites[1]": names a missing sprite "crown")");
    const DataResult missingTemplate =
        LoadRecordJson(Json::parse(R"({"look": {"prefab": "Ghost"}})"), record, kFile, options);
    EXPECT_EQ(missingTemplate.error,
              R"(content/sample.json: field "look.prefab": names a missing template "Ghost")");
    // Runner came from the first load. It survived the title load, which did not mention look, and
    // the two loads that failed.
    EXPECT_EQ(record.look.prefab, "Runner");
}

// GoogleTest builds a new fixture for each test, so each has its own TempDir object. Files are
// written through Write and read back by path.
class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { _dir = _temp.Path(); }

    // The stream is a temporary and closes before the return, so the loader sees the full text.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = _dir / name;
        std::ofstream(path) << text;
        return path;
    }

    test::TempDir _temp;
    std::filesystem::path _dir;
};

TEST_F(RecordFileTest, AGoodFileLoadsWithoutLogging) {
    // The first line is a comment, which strict JSON does not allow; the file loader accepts it
    // without a warning.
    const auto path = Write("good.json", "// authored by hand\n{\"count\": 11, \"shape\": \"Circle\"}\n");
    engine::LogCapture log;
    SampleConfig record;
    EXPECT_TRUE(engine::LoadRecordFile(path, record).ok);
    EXPECT_EQ(record.count, 11);
    EXPECT_EQ(record.shape, Shape::Circle);
    EXPECT_TRUE(log.Lines().empty());
}

// The path changes with the temporary folder, so a row gives only a fragment of the message to
// search for.
struct BadFileCase {
    const char* name;
    const char* text;  // nullptr: the file does not exist
    const char* fragment;
};

// TestWithParam already derives from Test, as the fixture does, so combining those two would give
// two Test bases. WithParamInterface adds the parameter alone.
class RecordBadFileTest : public RecordFileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(RecordBadFileTest, LogsOneErrorLineNamingTheFile) {
    const auto path = GetParam().text != nullptr ? Write("bad.json", GetParam().text) : _dir / "absent.json";
    engine::LogCapture log;
    SampleConfig record;
    const DataResult result = engine::LoadRecordFile(path, record);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(record, SampleConfig{});
    // An assertion, not an expectation, because the next lines index the first log line and must
    // not run on an empty list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, result.error);
    EXPECT_NE(result.error.find(path.generic_string() + ": "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(GetParam().fragment), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordBadFileTest,
    ::testing::Values(BadFileCase{"Missing", nullptr, "no such file"},
                      BadFileCase{"Malformed", "{\n  \"count\": 3,\n  \"speed\": \n}",
                                  "malformed JSON: parse error at line 4"},
                      BadFileCase{"Empty", "", "malformed JSON"},
                      BadFileCase{"NotUtf8", "{\"title\": \"\xff\xfe\"}", "malformed JSON"},
                      BadFileCase{"HugeNumber", "{\"speed\": 1e400}", "malformed JSON"},
                      BadFileCase{"WrongType", "{\"slots\": [{\"value\": true}]}",
                                  "field \"slots[0].value\": expected a whole number, got true"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(RecordFileTest, IgnoredFieldsAreOneWarningLine) {
    const auto path = Write("typo.json", R"({"speeed": 1, "cuont": 2})");
    engine::LogCapture log;
    SampleConfig record;
    EXPECT_TRUE(engine::LoadRecordFile(path, record).ok);
    // Two unknown fields still make a single line, and the load succeeds.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("\"speeed\", \"cuont\""), std::string::npos);
}

TEST_F(RecordFileTest, AWrittenFileLoadsBackTheSameRecord) {
    // Written by the engine's own writer, not by Write, so this covers the whole path from record
    // to disk and back, starting again from defaults.
    const auto path = _dir / "written.json";
    ASSERT_TRUE(engine::WriteJsonFile(path, ToJson(NonDefaultConfig())).ok);
    SampleConfig record;
    ASSERT_TRUE(engine::LoadRecordFile(path, record).ok);
    EXPECT_EQ(record, NonDefaultConfig());
}

}  // namespace
