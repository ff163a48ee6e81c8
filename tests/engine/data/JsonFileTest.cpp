/*
 * Checks both directions of JSON file handling: WriteJsonFile, which goes through a temporary
 * sibling named with .tmp, and ParseJsonText, which refuses oversized text with a message. The
 * writing tests plant files or links in a temporary folder and look at what is left on disk. The
 * parsing tests generate their text at and just past the limits.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/data/JsonFile.h"
#include "tests/support/TempDir.h"

namespace {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream closes at the end of the statement, so the text is on disk before the caller
// goes on. Existing content is replaced.
void Spill(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A link planted at the temporary name or at the target never carries the write out of the folder.
TEST(WriteJsonFile, NeverWritesThroughALink) {
    // The suffix is appended to the target path: ".tmp" plants the link at the temporary name, and
    // the empty one plants it at the target itself.
    for (const char* planted : {".tmp", ""}) {
        SCOPED_TRACE(std::string("link at the target") + planted);
        test::TempDir dir;
        const auto outside = dir / "outside.txt";
        Spill(outside, "keep me\n");
        std::filesystem::create_directory(dir / "store");
        const auto target = dir / "store" / "GoldConfig.json";
        std::filesystem::create_symlink(outside, target.string() + planted);
        const engine::DataResult result = engine::WriteJsonFile(target, nlohmann::ordered_json{{"gold", 1}});
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(target.generic_string()), std::string::npos) << result.error;
        EXPECT_EQ(Slurp(outside), "keep me\n");
    }
}

TEST(WriteJsonFile, ReplacesAFileAndATemporaryLeftByACrash) {
    test::TempDir dir;
    const auto target = dir / "GoldConfig.json";
    Spill(target, "{}\n");
    Spill(target.string() + ".tmp", "half");
    ASSERT_TRUE(engine::WriteJsonFile(target, nlohmann::ordered_json{{"gold", 2}}).ok);
    // Comparing parsed values leaves the writer free to choose its indentation.
    EXPECT_EQ(nlohmann::json::parse(Slurp(target)), (nlohmann::json{{"gold", 2}}));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
}

// Nested(3) gives [[[]]], so the depth equals the argument.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// ManyKeys(2) gives {"k0":0,"k1":0}. The names all differ, so the count holds whether or not
// repeated keys are merged.
std::string ManyKeys(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
}

// Past the stated depth and width a file is refused with its line before the parser sees it; brackets
// and colons inside strings and comments do not count.
TEST(ParseJsonText, RefusesTextTooDeepOrTooWideWithOneLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // nullptr: read
    };
    // Each run of 200 brackets is well past the depth limit of 64, so counting any one of them
    // would refuse the text. The newline ends the line comment; without it the closing brace would
    // be part of the comment.
    const std::string quoted = "{\"a\": \"" + std::string(200, '[') + ":::\", /* " + std::string(200, '{') +
                               " */ \"b\": 1 // " + std::string(200, '[') + "\n}";
    const Case cases[] = {
        {"at the depth limit", Nested(engine::kMaxJsonDepth), nullptr},
        {"one deeper", Nested(engine::kMaxJsonDepth + 1), "nested deeper than 64 levels"},
        {"very deep", Nested(100000), "nested deeper than 64 levels"},
        {"keys at the limit", ManyKeys(engine::kMaxJsonObjectKeys), nullptr},
        {"one key more", ManyKeys(engine::kMaxJsonObjectKeys + 1), "more than 1024 keys"},
        {"brackets in strings and comments", quoted, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::ordered_json json;
        const engine::DataResult result = engine::ParseJsonText(c.text, "stages/stages.json", json);
        if (c.problem == nullptr) {
            EXPECT_TRUE(result.ok) << result.error;
        } else {
            EXPECT_FALSE(result.ok);
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(result.error.rfind("stages/stages.json: ", 0), 0u) << result.error;
            EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
        }
    }
}

TEST(ParseJsonText, CountsKeysAcrossTheWholeFile) {
    std::string text = "[";
    // 65 objects of 1024 keys make 66560. Each object is exactly at its own limit, so only the
    // total can cause the refusal.
    for (int i = 0; i < 65; ++i)
        text += (i ? "," : "") + ManyKeys(1024);
    text += "]";
    nlohmann::ordered_json json;
    const engine::DataResult result = engine::ParseJsonText(text, "many.json", json);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("keys in all"), std::string::npos) << result.error;
}

}  // namespace
