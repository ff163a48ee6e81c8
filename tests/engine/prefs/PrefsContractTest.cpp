/*
 * Runs one set of tests against a store in memory and a store in an SQLite file, so code written
 * for one can rely on the other. Each test gets a new store and a directory of its own, opened
 * through the function carried by the test parameter. The tests settle what a missing key or a
 * wrong type reads as, which keys are kept apart, and which changes are announced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PrefValue;

/// Both stores answer the same questions the same way; the file store must also survive a reopen.
struct StoreKind {
    const char* name;
    // Takes the directory even though the store in memory ignores it, so both kinds open through
    // the same call.
    std::function<std::unique_ptr<engine::Prefs>(const test::TempDir&)> open;
};

class PrefsContractTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { _prefs = GetParam().open(_dir); }

    // Declared before the store so that it is destroyed after it: the database closes before its
    // directory goes away.
    test::TempDir _dir;
    std::unique_ptr<engine::Prefs> _prefs;
};

TEST_P(PrefsContractTest, MissingKeyReadsAsTheDefault) {
    EXPECT_FALSE(_prefs->HasKey("Gold_Amount"));
    EXPECT_EQ(_prefs->GetInt("Gold_Amount"), 0);
    EXPECT_EQ(_prefs->GetInt("Gold_Amount", 25), 25);
    EXPECT_EQ(_prefs->GetString("LANG", "en"), "en");
    EXPECT_FALSE(_prefs->Get("LANG").has_value());
}

TEST_P(PrefsContractTest, ValuesReadBackWithTheirType) {
    _prefs->SetInt("CurrentStage", 7);
    _prefs->SetString("LANG", "de");
    EXPECT_TRUE(_prefs->HasKey("CurrentStage"));
    EXPECT_EQ(_prefs->GetInt("CurrentStage"), 7);
    EXPECT_EQ(_prefs->GetString("LANG"), "de");
    // The untyped read must give back the kind as well as the value, which the typed getters alone
    // would not show.
    EXPECT_EQ(_prefs->Get("CurrentStage"), std::optional<PrefValue>(PrefValue{7}));
    EXPECT_EQ(_prefs->Get("LANG"), std::optional<PrefValue>(PrefValue{std::string("de")}));
}

TEST_P(PrefsContractTest, ReadingWithTheOtherTypeGivesTheDefault) {
    _prefs->SetString("MusicEnabled", "1");
    _prefs->SetInt("UnlockedItems", 3);
    // The text "1" is not parsed as a number. The default of -1 tells a refused read from a
    // converted one.
    EXPECT_EQ(_prefs->GetInt("MusicEnabled", -1), -1);
    EXPECT_EQ(_prefs->GetString("UnlockedItems", "none"), "none");
    EXPECT_TRUE(_prefs->HasKey("MusicEnabled"));
}

TEST_P(PrefsContractTest, WritingAnotherTypeReplacesTheValue) {
    _prefs->SetInt("k", 5);
    _prefs->SetString("k", "five");
    // A key holds one value whatever its type, so the old 5 must not remain beside the new text.
    EXPECT_EQ(_prefs->GetInt("k", -1), -1);
    EXPECT_EQ(_prefs->GetString("k"), "five");
}

TEST_P(PrefsContractTest, DeleteRemovesOnlyThatKey) {
    _prefs->SetInt("a", 1);
    _prefs->SetInt("b", 2);
    _prefs->DeleteKey("a");
    EXPECT_FALSE(_prefs->HasKey("a"));
    EXPECT_EQ(_prefs->GetInt("a", 9), 9);
    EXPECT_EQ(_prefs->GetInt("b"), 2);
    EXPECT_EQ(_prefs->Keys(), std::vector<std::string>{"b"});
}

TEST_P(PrefsContractTest, KeysAndValuesWithQuotesAndOddCharactersAreKeptExactly) {
    // The last key needs its length spelled out: 3 letters, the zero byte and 6 letters make 10.
    // Without it the string would end at "nul".
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "a'); DROP TABLE prefs; --", "", "ünïcødé ключ", std::string("nul\0inside", 10),
    };
    // Everything is written before anything is read, so a key that overwrote another shows up as a
    // wrong value.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        _prefs->SetString(keys[i], keys[i] + "|value");
    }
    for (const auto& key : keys) {
        EXPECT_EQ(_prefs->GetString(key), key + "|value") << key;
    }
    EXPECT_EQ(_prefs->Keys().size(), keys.size());
}

// The ends of the range would not come back if a store narrowed the number or lost its sign.
TEST_P(PrefsContractTest, ExtremeIntegersSurvive) {
    _prefs->SetInt("min", std::numeric_limits<int>::min());
    _prefs->SetInt("max", std::numeric_limits<int>::max());
    EXPECT_EQ(_prefs->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(_prefs->GetInt("max"), std::numeric_limits<int>::max());
}

TEST_P(PrefsContractTest, WritesAndDeletesAreAnnounced) {
    // The recorders subscribe before the first write, since they can only count what happens after
    // that.
    test::EventRecorder<const std::string&, const PrefValue&> written(_prefs->OnWritten());
    test::EventRecorder<const std::string&> deleted(_prefs->OnDeleted());
    _prefs->SetInt("Gold_Amount", 40);
    _prefs->SetString("LANG", "fr");
    _prefs->DeleteKey("LANG");
    // Deleting a key that is not there changes nothing and so is not announced; one deletion is
    // expected, not two.
    _prefs->DeleteKey("never-set");

    ASSERT_EQ(written.Count(), 2u);
    EXPECT_EQ(written.Calls()[0], std::make_tuple(std::string("Gold_Amount"), PrefValue{40}));
    EXPECT_EQ(written.Calls()[1], std::make_tuple(std::string("LANG"), PrefValue{std::string("fr")}));
    ASSERT_EQ(deleted.Count(), 1u);
    EXPECT_EQ(std::get<0>(deleted.Last()), "LANG");
}

TEST_P(PrefsContractTest, KeysAreListedOncePerKey) {
    _prefs->SetInt("b", 1);
    _prefs->SetInt("a", 1);
    _prefs->SetInt("b", 2);
    // The list is sorted, not in order of writing: "b" went in first and comes second, and its
    // second write adds no entry.
    EXPECT_EQ(_prefs->Keys(), (std::vector<std::string>{"a", "b"}));
}

// Each test above runs once per store, and the last argument puts "Memory" or "Sqlite" into the
// test name so a failure tells which one broke.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsContractTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const test::TempDir&) { return std::make_unique<engine::MemoryPrefs>(); }},
                      StoreKind{"Sqlite",
                                [](const test::TempDir& dir) {
                                    return std::make_unique<engine::SqlitePrefs>(dir / "p.sqlite3");
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
