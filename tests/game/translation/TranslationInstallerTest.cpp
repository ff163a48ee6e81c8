/*
 * Tests how the installer registry turns a content entry into a translation installer. The entry
 * names a JSON record, the record names a table, and Make returns either an installer with its
 * configuration loaded or null with a message in error. One group of tests runs on the authored
 * content and checks the translations themselves. The other writes small records and tables into a
 * temporary folder, mostly broken ones, and checks that the message points at the file, field or
 * line to correct.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/frame/InstallerRegistry.h"
#include "game/translation/TranslationInstaller.h"
#include "tests/game/translation/TranslationFixture.h"
#include "tests/support/TempDir.h"

namespace {

// The config path is relative to the content folder passed to Make, so tests with a folder of
// their own must write their record at exactly this place.
const nlohmann::json kEntry = {{"type", "TranslationInstaller"}, {"config", "translation/translation.json"}};

/// A content folder of its own per test, removed afterwards.
class TempContent : public testing::Test {
protected:
    // The subfolder is created up front because opening an output stream does not create missing
    // directories, and Write would then produce no file without reporting it.
    void SetUp() override {
        dir = temp.Path();
        std::filesystem::create_directories(dir / "translation");
    }

    // Binary mode keeps line breaks exactly as given. In text mode Windows would turn "\n" into
    // "\r\n", and the tests that depend on one or the other would no longer test what they say.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative, std::ios::binary) << text;
    }

    test::TempDir temp;
    std::filesystem::path dir;
};

TEST(TranslationContent, TheAuthoredTableLoadsWithoutProblems) {
    std::string error;
    auto installer = game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry,
                                                          CROWDLIGHT_CONTENT_DIR, {}, error);
    ASSERT_NE(installer, nullptr) << error;
    // Make hands back a base type. The cast relies on having asked for "TranslationInstaller" by
    // name and on the null check before it.
    auto& config = static_cast<game::TranslationInstaller&>(*installer).config;
    // Parsed again from the raw text to get at the table's own error message, which names the
    // offending line.
    const auto table = game::TranslationTable::Parse(config.TableText(), "authored");
    EXPECT_FALSE(table.HasError()) << table.Error();
    const auto& languages = config.GetSupportedLanguages();
    ASSERT_GE(languages.size(), 3u);
    EXPECT_EQ(languages.front(), "en-us");
}

// Uses the English column as the list of codes and checks each other language against it, so an
// untranslated text is reported with its language and code.
TEST(TranslationContent, EveryAuthoredLanguageNamesItselfAndTranslatesEveryCode) {
    std::string error;
    auto installer = game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry,
                                                          CROWDLIGHT_CONTENT_DIR, {}, error);
    ASSERT_NE(installer, nullptr) << error;
    auto& config = static_cast<game::TranslationInstaller&>(*installer).config;
    const auto& english = config.GetLanguageData("en-us");
    std::set<std::string> names;
    for (const auto& language : config.GetSupportedLanguages()) {
        const auto& texts = config.GetLanguageData(language);
        ASSERT_TRUE(texts.contains("LANGUAGE_NAME")) << language;
        // Collected in a set so that two columns with the same name collapse into one entry, which
        // the size comparison at the end reveals. That catches a new language column copied from
        // another without renaming it.
        names.insert(texts.at("LANGUAGE_NAME"));
        // A code missing from a language makes at() throw, which fails the test just as an empty
        // text does.
        for (const auto& [code, text] : english)
            EXPECT_FALSE(texts.at(code).empty()) << language << " leaves " << code << " empty";
    }
    EXPECT_EQ(names.size(), config.GetSupportedLanguages().size());
}

TEST(TranslationContent, EveryExpectedLanguageMapsToAColumnOfTheTable) {
    std::string error;
    auto installer = game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry,
                                                          CROWDLIGHT_CONTENT_DIR, {}, error);
    ASSERT_NE(installer, nullptr) << error;
    auto& config = static_cast<game::TranslationInstaller&>(*installer).config;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(config.expectedLanguages.empty());
    const auto& languages = config.GetSupportedLanguages();
    for (const auto& expected : config.expectedLanguages)
        EXPECT_NE(std::find(languages.begin(), languages.end(), expected.code), languages.end())
            << expected.code;
}

TEST(TranslationContent, TheGameKnowsTheInstallerByName) {
    EXPECT_TRUE(game::InstallerRegistry::Game().Has("TranslationInstaller"));
}

// The record itself is valid and only the table it names is absent. The message must give both the
// path and the field holding it, so that an author knows what to edit.
TEST_F(TempContent, AMissingTableFileIsRefusedNamingTheFileAndField) {
    Write("translation/translation.json", R"({"translationCSV": "translation/none.csv"})");
    std::string error;
    EXPECT_EQ(game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry, dir.string(), {}, error),
              nullptr);
    EXPECT_NE(error.find("translation/none.csv"), std::string::npos) << error;
    EXPECT_NE(error.find("translationCSV"), std::string::npos) << error;
}

// The path exists here, so a check for existence alone would let it through; the failure has to
// come from reading it.
TEST_F(TempContent, AFolderInPlaceOfTheTableIsRefused) {
    Write("translation/translation.json", R"({"translationCSV": "translation"})");
    std::string error;
    EXPECT_EQ(game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry, dir.string(), {}, error),
              nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST_F(TempContent, AMalformedTableIsRefusedNamingTheFileAndLine) {
    Write("translation/translation.json", R"({"translationCSV": "translation/t.csv"})");
    Write("translation/t.csv", "T;en-us;de-de\r\nA;a;b\r\nB;only\r\n");
    std::string error;
    EXPECT_EQ(game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry, dir.string(), {}, error),
              nullptr);
    EXPECT_NE(error.find((dir / "translation/t.csv").string() + ": line 3"), std::string::npos) << error;
}

// The first expected language has a column and the second has none. Indexes in the message start
// at 0, so the second entry is reported as expectedLanguages[1].
TEST_F(TempContent, AnExpectedLanguageTheTableLacksIsRefusedNamingTheRecordAndTheCode) {
    Write("translation/translation.json",
          R"({"translationCSV": "translation/t.csv",
              "expectedLanguages": [{"language": "German", "code": "de-de"},
                                    {"language": "French", "code": "fr-fr"}]})");
    Write("translation/t.csv", "T;en-us;de-de\nA;a;b\n");
    std::string error;
    EXPECT_EQ(game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry, dir.string(), {}, error),
              nullptr);
    EXPECT_NE(error.find("translation/translation.json: field \"expectedLanguages[1].code\": \"fr-fr\" has "
                         "no column in translation/t.csv"),
              std::string::npos)
        << error;
}

// The field holds a string where a list belongs. The table file is not written either, yet the
// message must still name this field.
TEST_F(TempContent, AWrongFieldTypeInTheRecordIsRefusedNamingTheField) {
    Write("translation/translation.json", R"({"translationCSV": "t.csv", "expectedLanguages": "German"})");
    std::string error;
    EXPECT_EQ(game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry, dir.string(), {}, error),
              nullptr);
    EXPECT_NE(error.find("expectedLanguages"), std::string::npos) << error;
}

// Passes an entry without the "config" key in place of kEntry, so there is no record to look for
// and the message names the missing key.
TEST_F(TempContent, AnEntryWithoutItsConfigIsRefused) {
    std::string error;
    EXPECT_EQ(game::InstallerRegistry::Game().Make("TranslationInstaller",
                                                   nlohmann::json{{"type", "TranslationInstaller"}},
                                                   dir.string(), {}, error),
              nullptr);
    EXPECT_NE(error.find("config"), std::string::npos) << error;
}

// Takes a table with Windows line breaks from file to service. The fixture reports Japanese as the
// system language, and the record maps that to "ja-jp", so the service starts there and not at the
// first column.
TEST_F(TempContent, ACrlfTableWithAFinalLineBreakLoadsAndTranslates) {
    Write("translation/translation.json",
          R"({"translationCSV": "translation/t.csv",
              "expectedLanguages": [{"language": "Japanese", "code": "ja-jp"}]})");
    Write("translation/t.csv", "T;en-us;ja-jp\r\nHELLO;Hello ;Konnichiwa\r\n");
    std::string error;
    auto installer =
        game::InstallerRegistry::Game().Make("TranslationInstaller", kEntry, dir.string(), {}, error);
    ASSERT_NE(installer, nullptr) << error;
    test::TranslationFixture f;
    // Must happen before the first call to Service, which installs and composes; the assignment
    // replaces the default table the fixture set up.
    f.installer.config = static_cast<game::TranslationInstaller&>(*installer).config;
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CurrentLanguageId(), "ja-jp");
    // Being the last cell of its row, this text would end in a carriage return if the line break
    // were not fully removed.
    EXPECT_EQ(service->GetTranslatedString("HELLO"), "Konnichiwa");
    // "ja-jp" is the last of two columns, so the next language wraps round to "en-us". The
    // trailing space of "Hello " is part of the text and must survive.
    service->ChangeLanguageToNext();
    EXPECT_EQ(service->GetTranslatedString("HELLO"), "Hello ");
}

}  // namespace
