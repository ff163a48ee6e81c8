/*
 * Tests the parser for the semicolon-separated translation table, feeding it text directly and
 * reading the result by language and code. The header row gives the languages in order, and each
 * further row gives a code followed by one text per language. Parse returns a table even for
 * malformed input: the first problem is kept as a message with file and line, and what could be
 * read stays available.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/translation/TranslationTable.h"

namespace {

using game::TranslationTable;

// Looks up one text and returns a distinct marker for an unknown language and for an unknown code.
// An empty cell therefore shows as an empty string and cannot be confused with a missing one.
std::string TextOf(const TranslationTable& table, const std::string& language, const std::string& code) {
    const auto* texts = table.Find(language);
    if (texts == nullptr)
        return "<no language>";
    const auto it = texts->find(code);
    return it == texts->end() ? "<no code>" : it->second;
}

TEST(TranslationTable, ReadsLanguagesInHeaderOrderAndEachRowsCellPerLanguage) {
    const auto table = TranslationTable::Parse("Title;en-us;B\nK;a;b\nL;c;d", "t.csv");
    EXPECT_FALSE(table.HasError()) << table.Error();
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en-us", "B"}));
    EXPECT_EQ(TextOf(table, "en-us", "K"), "a");
    EXPECT_EQ(TextOf(table, "B", "K"), "b");
    EXPECT_EQ(TextOf(table, "B", "L"), "d");
    // The first header cell only labels the code column, so it is neither a language nor a code.
    EXPECT_EQ(table.Find("Title"), nullptr);
    EXPECT_EQ(TextOf(table, "en-us", "Title"), "<no code>");
}

TEST(TranslationTable, CarriageReturnLineFeedReadsLikeLineFeed) {
    const auto crlf = TranslationTable::Parse("T;en-us;B\r\nK;a;b\r\nL;c;d", "t.csv");
    const auto lf = TranslationTable::Parse("T;en-us;B\nK;a;b\nL;c;d", "t.csv");
    EXPECT_FALSE(crlf.HasError()) << crlf.Error();
    EXPECT_EQ(crlf.Languages(), lf.Languages());
    EXPECT_EQ(*crlf.Find("B"), *lf.Find("B"));
    EXPECT_EQ(*crlf.Find("en-us"), *lf.Find("en-us"));
    EXPECT_EQ(TextOf(crlf, "B", "K"), "b");
}

// Of "a\r\r\n" the line break takes the "\n" and one "\r" before it; the other "\r" belongs to the
// text.
TEST(TranslationTable, OnlyOneCarriageReturnIsDropped) {
    const auto table = TranslationTable::Parse("T;en-us\nK;a\r\r\nL;c", "t.csv");
    EXPECT_EQ(TextOf(table, "en-us", "K"), "a\r");
}

// Spaces around a separator are content, and an empty cell is a valid text and not a problem.
TEST(TranslationTable, CellsKeepTheirSpacesAndMayBeEmpty) {
    const auto table = TranslationTable::Parse("T;en-us;B\nK;a ; b\nE;;x", "t.csv");
    EXPECT_FALSE(table.HasError()) << table.Error();
    EXPECT_EQ(TextOf(table, "en-us", "K"), "a ");
    EXPECT_EQ(TextOf(table, "B", "K"), " b");
    EXPECT_EQ(TextOf(table, "en-us", "E"), "");
}

// Only a row with too few cells is a problem. With one language the header has two cells, so the
// third is dropped without a message.
TEST(TranslationTable, ExtraCellsBeyondTheHeaderAreIgnored) {
    const auto table = TranslationTable::Parse("T;en-us\nK;a;stray", "t.csv");
    EXPECT_FALSE(table.HasError()) << table.Error();
    EXPECT_EQ(TextOf(table, "en-us", "K"), "a");
}

// The break after the last row ends that row and does not open an empty one; a second break would
// be reported as an empty line.
TEST(TranslationTable, OneFinalLineBreakIsNotARow) {
    const auto table = TranslationTable::Parse("T;en-us\nK;a\n", "t.csv");
    EXPECT_FALSE(table.HasError()) << table.Error();
    EXPECT_EQ(table.Find("en-us")->size(), 1u);
}

// Input text with two fragments its error must contain: where follows the file name directly, and
// problem may stand anywhere in the message.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* where;
    const char* problem;
};

class MalformedTable : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTable, KeepsOneProblemNamingTheFileAndLineAndReadsTheRest) {
    const auto& c = GetParam();
    const auto table = TranslationTable::Parse(c.text, "content/t.csv");
    ASSERT_TRUE(table.HasError());
    EXPECT_NE(table.Error().find(std::string("content/t.csv: ") + c.where), std::string::npos)
        << table.Error();
    EXPECT_NE(table.Error().find(c.problem), std::string::npos) << table.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedTable,
    testing::Values(
        MalformedCase{"Empty", "", "line 1", "names no language"},
        MalformedCase{"TitleOnly", "Title", "line 1", "names no language"},
        MalformedCase{"NoEnglish", "T;de-de\nOK;fine", "line 1", "no \"en-us\" column"},
        MalformedCase{"RepeatedLanguage", "T;en-us;en-us\nOK;fine;twice", "line 1",
                      "language \"en-us\" is repeated"},
        MalformedCase{"EmptyLanguageId", "T;en-us;\nOK;fine;x", "line 1", "column 3 has no language id"},
        MalformedCase{"ShortRow", "T;en-us;B\nOK;fine;b\nSHORT;s", "line 3",
                      "code \"SHORT\" has 2 cells, the header 3"},
        MalformedCase{"EmptyLine", "T;en-us\nOK;fine\n\nL;x", "line 3", "empty line"},
        MalformedCase{"TwoFinalLineBreaks", "T;en-us\nOK;fine\n\n", "line 3", "empty line"},
        MalformedCase{"RepeatedCode", "T;en-us\nOK;fine\nOK;other", "line 3", "code \"OK\" is repeated"},
        MalformedCase{"Latin1Byte", "T;en-us\nOK;caf\xe9", "line 2", "byte 7 is not UTF-8 text"},
        MalformedCase{"CutSequence", "T;en-us\nOK;fine\nL;\xc3", "line 3", "byte 3 is not UTF-8 text"},
        MalformedCase{"OverlongSlash", "T;en-us\nOK;\xc0\xaf", "line 2", "byte 4 is not UTF-8 text"},
        MalformedCase{"Surrogate", "T;en-us\nOK;\xed\xa0\x80", "line 2", "byte 4 is not UTF-8 text"},
        MalformedCase{"OpenQuote", "T;en-us;B\nOK;\"Tap to play;b", "line 2",
                      "code \"OK\" has an unbalanced quote in cell 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Balanced quotes are kept as ordinary characters, not stripped as delimiters. The second text
// holds sequences of two, three and four bytes, so each multi-byte length of UTF-8 is read once.
TEST(TranslationTable, TextInEveryScriptAndQuotedWordsRead) {
    const auto table =
        TranslationTable::Parse("T;en-us;B\nK;Say \"go\";\xc3\x97 \xe2\x82\xac \xf0\x9f\x99\x82", "t.csv");
    EXPECT_FALSE(table.HasError()) << table.Error();
    EXPECT_EQ(TextOf(table, "en-us", "K"), "Say \"go\"");
    EXPECT_EQ(TextOf(table, "B", "K"), "\xc3\x97 \xe2\x82\xac \xf0\x9f\x99\x82");
}

// The repetition is reported as a problem, but the later row does not overwrite the earlier text.
TEST(TranslationTable, ARepeatedCodeKeepsItsFirstText) {
    const auto table = TranslationTable::Parse("T;en-us\nK;first\nK;second", "t.csv");
    EXPECT_EQ(TextOf(table, "en-us", "K"), "first");
}

// A column the row does not reach gets no entry at all, unlike an empty cell, which gives an empty
// text.
TEST(TranslationTable, AShortRowHasTextsOnlyForTheColumnsItReaches) {
    const auto table = TranslationTable::Parse("T;en-us;B\nK;a", "t.csv");
    EXPECT_EQ(TextOf(table, "en-us", "K"), "a");
    EXPECT_EQ(TextOf(table, "B", "K"), "<no code>");
}

TEST(TranslationTable, OnlyTheFirstProblemIsKept) {
    const auto table = TranslationTable::Parse("T;en-us\n\nK;a\nK;b", "t.csv");
    EXPECT_EQ(table.Error(), "t.csv: line 2: empty line");
}

}  // namespace
