/*
 * Checks the list of FieldInfo that engine::ListFields makes from a described record, used to show
 * and edit the fields as text. A FieldInfo reads and writes the record itself: GetText shows its
 * present value, and SetText converts text and stores it or returns an error and leaves the value
 * alone. Vectors and colors are edited through their Parts, and a guard can refuse an edit after
 * conversion. Most tests list a fresh SampleConfig and find a field by name, so the record and the
 * list must both outlive the field in use.
 */
#include <gtest/gtest.h>

#include "engine/data/RecordFields.h"
#include "tests/engine/data/SampleRecords.h"

namespace {

using engine::FieldInfo;
using test::SampleConfig;
using test::Shape;

// Returns a reference into the caller's vector, so the list must be kept in a variable; one passed
// as a temporary would leave the reference dangling. An unknown name throws, which gtest reports
// as a failure of that test.
const FieldInfo& Find(const std::vector<FieldInfo>& fields, const std::string& name) {
    for (const FieldInfo& field : fields) {
        if (field.Name() == name) {
            return field;
        }
    }
    throw std::runtime_error("no field " + name);
}

struct Row {
    std::string name;
    std::string typeName;
    bool editable;
    std::string text;
};

TEST(RecordFieldsTest, ListsPublicFieldsInDeclarationOrderWithTheirCurrentText) {
    SampleConfig record;
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    // These are the defaults of SampleConfig, so a field added, moved or given another default
    // there needs a change here. The nested record look is flattened into dotted names, while a
    // list stays one field. A lone float reads "5" but a vector's components keep a decimal,
    // "1.0", and an empty optional reads as empty text.
    const std::vector<Row> expected = {
        {"speed", "float", true, "5"},
        {"precise", "double", true, "0.25"},
        {"count", "int", true, "3"},
        {"enabled", "bool", true, "true"},
        {"title", "string", true, "run"},
        {"shape", "Shape", true, "Square"},
        {"clipping", "Vec2", false, "[0.3,100.0]"},
        {"offset", "Vec3", false, "[0.0,1.0,-3.0]"},
        {"fog", "Color", false, "[0.5,0.5,0.5,1.0]"},
        {"turn", "Quat", false, "[0.0,0.0,0.0,1.0]"},
        {"counts", "list<int>", false, "[1,2]"},
        {"slots", "list<Slot>", false, "[]"},
        {"look.prefab", "string", true, "Mover"},
        {"look.tint", "Color", false, "[1.0,0.0,0.0,1.0]"},
        {"limit", "optional<int>", true, ""},
        {"sprites", "list<string>", false, "[]"},
    };
    // Stops the test on a mismatch, since the loop indexes both lists by one counter.
    ASSERT_EQ(fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fields[i].Name(), expected[i].name) << i;
        EXPECT_EQ(fields[i].TypeName(), expected[i].typeName) << expected[i].name;
        EXPECT_EQ(fields[i].IsEditable(), expected[i].editable) << expected[i].name;
        EXPECT_EQ(fields[i].GetText(), expected[i].text) << expected[i].name;
    }
}

TEST(RecordFieldsTest, InheritedFieldsAreListedFirst) {
    test::DerivedRecord record;
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].Name(), "id");
    EXPECT_EQ(fields[1].Name(), "weight");
}

// The text read back can differ from the text typed, because it is made again from the stored
// value: "1e3" gives "1000" and "+12" gives "12".
struct GoodEdit {
    const char* field;
    const char* text;
    const char* readBack;
};

class RecordFieldsGoodEditTest : public ::testing::TestWithParam<GoodEdit> {};

TEST_P(RecordFieldsGoodEditTest, WritesTheConvertedValueIntoTheRecord) {
    SampleConfig record;
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    const FieldInfo& field = Find(fields, GetParam().field);
    const engine::DataResult result = field.SetText(GetParam().text);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(field.GetText(), GetParam().readBack);
}

// Spaces around a number are dropped, but those in a string are part of its value. -2147483648 is
// the lowest 32-bit int, so the sign has to be part of the conversion. " -0.1 " goes into a float
// and must read back short, not as -0.10000000149. Booleans ignore case and take 1, and an enum
// takes a number as well as a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFieldsGoodEditTest,
    ::testing::Values(GoodEdit{"speed", "7.5", "7.5"}, GoodEdit{"speed", " -0.1 ", "-0.1"},
                      GoodEdit{"speed", "1e3", "1000"}, GoodEdit{"count", "+12", "12"},
                      GoodEdit{"count", "-2147483648", "-2147483648"}, GoodEdit{"enabled", "FALSE", "false"},
                      GoodEdit{"enabled", "1", "true"}, GoodEdit{"title", "", ""},
                      GoodEdit{"title", " spaced ", " spaced "}, GoodEdit{"shape", "Star", "Star"},
                      GoodEdit{"shape", "0", "Circle"}, GoodEdit{"look.prefab", "Runner", "Runner"},
                      GoodEdit{"limit", "40", "40"}, GoodEdit{"precise", "0.1", "0.1"}));

struct BadEdit {
    const char* field;
    const char* text;
    const char* error;
};

class RecordFieldsBadEditTest : public ::testing::TestWithParam<BadEdit> {};

TEST_P(RecordFieldsBadEditTest, ReportsTheProblemAndKeepsTheValue) {
    SampleConfig record;
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    const FieldInfo& field = Find(fields, GetParam().field);
    const std::string before = field.GetText();
    const engine::DataResult result = field.SetText(GetParam().text);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(field.GetText(), before);
    // Comparing with a fresh record shows that the failed edit changed no other field either.
    EXPECT_EQ(record, SampleConfig{});
}

// Text that is no number and a number that does not fit get different errors: 99999999999 is whole
// but too big for int, and 1e50 is beyond float's largest value, about 3.4e38. "nan" is refused
// although C++ parsers accept it. For shape, "2" is refused although "0" is taken as Circle, so a
// number is not simply an index into the three names.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFieldsBadEditTest,
    ::testing::Values(BadEdit{"count", "4x", R"(field "count": "4x" is not a whole number)"},
                      BadEdit{"count", "", R"(field "count": "" is not a whole number)"},
                      BadEdit{"count", "2.5", R"(field "count": "2.5" is not a whole number)"},
                      BadEdit{"count", "99999999999", R"(field "count": 99999999999 does not fit in int)"},
                      BadEdit{"speed", "1,5", R"(field "speed": "1,5" is not a number)"},
                      BadEdit{"speed", "nan", R"(field "speed": "nan" is not a number)"},
                      BadEdit{"speed", "-", R"(field "speed": "-" is not a number)"},
                      BadEdit{"speed", "1e50", R"(field "speed": 1e50 is out of range for float)"},
                      BadEdit{"enabled", "yes", R"(field "enabled": expected true or false, got "yes")"},
                      BadEdit{"shape", "Hexagon",
                              R"(field "shape": "Hexagon" is not one of Circle, Square, Star)"},
                      BadEdit{"shape", "2", R"(field "shape": "2" is not one of Circle, Square, Star)"},
                      BadEdit{"limit", "x", R"(field "limit": "x" is not a whole number)"},
                      BadEdit{"offset", "[1,2,3]", R"(field "offset": a Vec3 cannot be edited as text)"},
                      BadEdit{"counts", "[1]", R"(field "counts": a list<int> cannot be edited as text)"}));

TEST(RecordFieldsTest, EditsReachTheRecordAndEveryListingOfIt) {
    SampleConfig record;
    const std::vector<FieldInfo> first = engine::ListFields(record);
    // Made before the edits, so it shows the new values below only if a listing reads the record
    // and keeps no copy.
    const std::vector<FieldInfo> second = engine::ListFields(record);
    ASSERT_TRUE(Find(first, "count").SetText("42").ok);
    ASSERT_TRUE(Find(first, "look.prefab").SetText("Runner").ok);
    ASSERT_TRUE(Find(first, "shape").SetText("Star").ok);
    EXPECT_EQ(record.count, 42);
    EXPECT_EQ(record.look.prefab, "Runner");
    EXPECT_EQ(record.shape, Shape::Star);
    EXPECT_EQ(Find(second, "count").GetText(), "42");

    // Values changed elsewhere show on the next read.
    record.speed = 0.5f;
    EXPECT_EQ(Find(second, "speed").GetText(), "0.5");
}

TEST(RecordFieldsTest, DisplayOnlyTextSurvivesBrokenText) {
    SampleConfig record;
    // The bytes ff and fe never occur in valid UTF-8, so writing this list as JSON text must cope
    // with a string it cannot encode.
    record.sprites = {"ok", "\xff\xfe"};
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    const std::string text = Find(fields, "sprites").GetText();
    // rfind from position 0 can match just at the start, which makes this a "starts with" test.
    // What stands in for the broken bytes is left open.
    EXPECT_EQ(text.rfind("[\"ok\",\"", 0), 0u) << text;
}

TEST(RecordFieldsTest, ClearingAnOptionalFieldClearsIt) {
    SampleConfig record;
    record.limit = 9;
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    const FieldInfo& limit = Find(fields, "limit");
    // Blank text means "no value" for an optional, whereas a plain int field refuses empty text.
    ASSERT_TRUE(limit.SetText("  ").ok);
    EXPECT_FALSE(record.limit.has_value());
    EXPECT_EQ(limit.GetText(), "");
}

/// A class-level field is shared by every record of the type.
struct Tuning {
    float gain = 1.0f;
    static int sharedLimit;
};
// A static member that is not inline needs this one definition outside the struct.
int Tuning::sharedLimit = 4;
// Makes the fields visible to ListFields; the empty parentheses mean no base classes. It must
// stand in the same namespace as Tuning, because Boost.Describe finds the description through the
// type's namespace.
BOOST_DESCRIBE_STRUCT(Tuning, (), (gain, sharedLimit))

TEST(RecordFieldsTest, ClassLevelFieldsFollowTheRecordsOwnAndEditTheSharedValue) {
    Tuning record;
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].Name(), "gain");
    EXPECT_EQ(fields[1].Name(), "sharedLimit");
    ASSERT_TRUE(fields[1].SetText("9").ok);
    EXPECT_EQ(Tuning::sharedLimit, 9);
    // The shared value outlives this test, so it is put back for later ones.
    Tuning::sharedLimit = 4;
}

struct KindRow {
    std::string name;
    engine::FieldKind kind;
    std::vector<std::string> parts;
};

TEST(RecordFieldsTest, EachFieldSaysWhatSortOfValueItHoldsAndVectorsListTheirComponents) {
    SampleConfig record;
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    using K = engine::FieldKind;
    // A chosen set looked up by name, so its order does not matter. An optional reports the kind
    // of the value inside it, so limit is a Number. A Quat is Other and has no parts, since its
    // four numbers make no sense when edited singly. Parts carry the full dotted path, as in
    // "look.tint.r".
    const std::vector<KindRow> expected = {
        {"speed", K::Number, {}},
        {"count", K::Number, {}},
        {"enabled", K::Bool, {}},
        {"title", K::Text, {}},
        {"shape", K::Enum, {}},
        {"clipping", K::Vector, {"clipping.x", "clipping.y"}},
        {"offset", K::Vector, {"offset.x", "offset.y", "offset.z"}},
        {"fog", K::Color, {"fog.r", "fog.g", "fog.b", "fog.a"}},
        {"turn", K::Other, {}},
        {"counts", K::List, {}},
        {"look.tint", K::Color, {"look.tint.r", "look.tint.g", "look.tint.b", "look.tint.a"}},
        {"limit", K::Number, {}},
    };
    for (const KindRow& row : expected) {
        const FieldInfo& field = Find(fields, row.name);
        EXPECT_EQ(field.Kind(), row.kind) << row.name;
        std::vector<std::string> parts;
        for (const FieldInfo& part : field.Parts())
            parts.push_back(part.Name());
        EXPECT_EQ(parts, row.parts) << row.name;
    }
    EXPECT_EQ(Find(fields, "shape").Choices(), (std::vector<std::string>{"Circle", "Square", "Star"}));
    EXPECT_EQ(Find(fields, "counts").ItemTexts(), (std::vector<std::string>{"1", "2"}));
}

TEST(RecordFieldsTest, AComponentEditsItsVectorAndABadOneKeepsIt) {
    SampleConfig record;
    const std::vector<FieldInfo> fields = engine::ListFields(record);
    const FieldInfo& offset = Find(fields, "offset");
    // The vector as a whole refuses text, but its part at index 2 is z and writes straight into
    // the record: [0, 1, -3] becomes [0, 1, -7.5].
    ASSERT_TRUE(offset.Parts()[2].SetText("-7.5").ok);
    // "left" is not a number, so x keeps its 0.
    EXPECT_FALSE(offset.Parts()[0].SetText("left").ok);
    EXPECT_EQ(record.offset, engine::Vec3(0.0f, 1.0f, -7.5f));
    ASSERT_TRUE(Find(fields, "fog").Parts()[3].SetText("0.25").ok);
    EXPECT_FLOAT_EQ(record.fog.a, 0.25f);
}

TEST(RecordFieldsTest, AGuardedFieldPutsBackAnEditItsCheckRefuses) {
    SampleConfig record;
    std::vector<FieldInfo> fields = engine::ListFields(record);
    // The check reads the record, not the typed text, so the new value has to be stored before it
    // runs and the old one put back if it fails.
    const auto check = [&record] {
        return record.speed >= 0.0f && record.offset.z <= 0.0f
                   ? engine::DataResult::Success()
                   : engine::DataResult::Failure("speed must be at least 0 and offset.z at most 0");
    };
    // Guards are set before Parts is called below, and a part made afterwards is held to its
    // vector's guard.
    for (FieldInfo& field : fields)
        field.Guard(check);
    const engine::DataResult refused = Find(fields, "speed").SetText("-1");
    EXPECT_FALSE(refused.ok);
    // The caller gets the check's own message unchanged.
    EXPECT_EQ(refused.error, "speed must be at least 0 and offset.z at most 0");
    EXPECT_FLOAT_EQ(record.speed, 5.0f);
    // 2 is a valid number for z but breaks offset.z <= 0, so the part is refused and z returns to
    // -3.
    EXPECT_FALSE(Find(fields, "offset").Parts()[2].SetText("2").ok);
    EXPECT_FLOAT_EQ(record.offset.z, -3.0f);
    // An edit that keeps the rule still goes through, so the refusals before it have not locked
    // the field.
    ASSERT_TRUE(Find(fields, "speed").SetText("0.1").ok);
    EXPECT_FLOAT_EQ(record.speed, 0.1f);
}

}  // namespace
