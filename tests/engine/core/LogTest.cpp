/*
 * Checks the text and level of logged lines by reading them back from a LogCapture, which has to
 * exist before the lines are logged. With arguments, braces are placeholders; a message passed
 * alone is kept as it is.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST(Log, FormattedLinesReadAsTheirValuesAtTheirLevel) {
    LogCapture capture;
    const std::string name = "stage-01";
    engine::log::Info("scene \"{}\" has {} objects", name, 3);
    // {:f} with no precision writes six decimals, so 0.5f reads as 0.500000.
    engine::log::Warning("delta {:f} is not a time", 0.5f);
    engine::log::Error("{}: {}", "di", std::string_view("no binding"));
    const std::vector<engine::LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "scene \"stage-01\" has 3 objects");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "delta 0.500000 is not a time");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "di: no binding");
}

TEST(Log, PlainLinesKeepTheirBraces) {
    LogCapture capture;
    // Parsed as a format string this would be an error, because "id": 1 names no argument.
    const std::string text = "record {\"id\": 1} is {}";
    engine::log::Warning(text);
    engine::log::Error("a literal {} stays");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, text);
    EXPECT_EQ(capture.Lines()[1].text, "a literal {} stays");
}

}  // namespace
