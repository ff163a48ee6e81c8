/*
 * Feeds scripted pointer, key and text events through a ScriptedInputSource and checks what comes
 * out, mostly as engine::Input reports it after a poll. A script is parsed from JSON, handed to
 * Input with SetSource, and then advanced by calling Poll with rising frame numbers. Presses,
 * releases and typed text last for one poll, while the held state and the pointer position carry
 * over. Malformed scripts must give a null source and one error line that names the file and the
 * problem. The file tests repeat this through FromFile, and the last test polls an Input that has
 * no source.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace {

// What Input reports right after one Poll, kept so that a whole run can be compared frame by
// frame.
struct FrameState {
    bool down;
    bool held;
    bool up;
    bool escape;
};

// Polls frame 1 up to and including the given count, so states[i] belongs to frame i + 1. A count
// of zero gives an empty list.
std::vector<FrameState> Play(engine::Input& input, long long frames) {
    std::vector<FrameState> states;
    for (long long f = 1; f <= frames; ++f) {
        input.Poll(f);
        states.push_back({input.PointerDown(), input.PointerHeld(), input.PointerUp(),
                          input.KeyDown(engine::Key::Escape)});
    }
    return states;
}

// Frame 4 has no event, which shows that the held state carries over by itself. Frame 6 has two
// entries because an event holds one kind of input, as the TwoKinds case below shows for a key and
// a pointer.
constexpr const char* kScript = R"({"screen": [540, 960],
 "events": [{"frame": 2, "pointer": "down", "x": 270, "y": 300},
            {"frame": 3, "pointer": "move", "x": 330, "y": 310},
            {"frame": 5, "pointer": "up"},
            {"frame": 6, "key": "Escape"},
            {"frame": 6, "text": "ok"}]})";

TEST(ScriptedInput, PointerGoesDownIsHeldAndComesUpOnTheScriptedFrames) {
    engine::Input input;
    input.SetSource(engine::ScriptedInputSource::FromJson(kScript, "test script"));
    // Stops here if the script was refused. Input also polls quietly without a source, so the
    // failure would otherwise show up as a table of wrong states.
    ASSERT_NE(input.GetSource(), nullptr);

    const auto states = Play(input, 7);
    // The columns are down, held, up and Escape, in the order of the tuple built below. Frame 7
    // lies one past the last event and shows that the Escape press is gone again.
    const std::vector<std::tuple<bool, bool, bool, bool>> expected = {
        {false, false, false, false},  // 1
        {true, true, false, false},    // 2 down
        {false, true, false, false},   // 3 moved while held
        {false, true, false, false},   // 4
        {false, false, true, false},   // 5 up
        {false, false, false, true},   // 6 Escape
        {false, false, false, false},  // 7
    };
    ASSERT_EQ(states.size(), expected.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto& s = states[i];
        EXPECT_EQ(std::make_tuple(s.down, s.held, s.up, s.escape), expected[i]) << "frame " << i + 1;
    }
}

TEST(ScriptedInput, PositionsAndScreenAndTextComeFromTheScript) {
    engine::Input input;
    input.SetSource(engine::ScriptedInputSource::FromJson(kScript, "test script"));
    // Starting at frame 2 loses nothing, because the script has no event on frame 1.
    input.Poll(2);
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(270.0f, 300.0f));
    EXPECT_EQ(input.ScreenWidth(), 540);
    EXPECT_EQ(input.ScreenHeight(), 960);
    input.Poll(3);
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(330.0f, 310.0f));
    input.Poll(4);
    input.Poll(5);
    input.Poll(6);
    EXPECT_EQ(input.TypedText(), "ok");
    input.Poll(7);
    // Typed text belongs to the poll that delivered it and is empty at the next one.
    EXPECT_EQ(input.TypedText(), "");
}

// Asks the source directly, without an Input. Events are due once their frame is reached or
// passed: those of frames 3 and 4 both arrive when the first poll is for frame 10.
TEST(ScriptedInput, SkippedFramesDeliverTheirEventsAtTheNextPoll) {
    engine::ScriptedInputSource source;
    source.PointerDownAt(3, {1.0f, 2.0f});
    source.KeyAt(4, engine::Key::Space);
    EXPECT_EQ(source.LastFrame(), 4);
    engine::InputEvents events;
    source.Poll(10, events);
    EXPECT_EQ(events.pointer.size(), 1u);
    EXPECT_EQ(events.keys, (std::vector<engine::Key>{engine::Key::Space}));
}

// The press and the release both show as edges of this frame, while held reflects the state after
// the last event. Code that looked at held alone would miss such a tap.
TEST(ScriptedInput, DownAndUpInOneFrameIsATapThatIsNotHeld) {
    engine::Input input;
    engine::InputEvents tap;
    tap.pointer = {{engine::PointerEvent::Kind::Down, {5.0f, 5.0f}}, {engine::PointerEvent::Kind::Up, {}}};
    input.Apply(tap);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
}

TEST(ScriptedInput, KeyNamesRoundTrip) {
    for (engine::Key key :
         {engine::Key::Escape, engine::Key::Backspace, engine::Key::Q, engine::Key::Num7, engine::Key::F12})
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key);
    EXPECT_EQ(engine::KeyFromName("q"), engine::Key::Q);
    // An unknown name gives an empty optional and no substitute key, which lets the script parser
    // refuse it.
    EXPECT_FALSE(engine::KeyFromName("Hyper").has_value());
}

// One malformed script. The name becomes the suffix of the test's name, so it must be unique and
// made of letters, digits or underscores; problem is a fragment expected in the error line.
struct BadScript {
    const char* name;
    const char* json;
    const char* problem;
};

class MalformedScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(MalformedScript, GivesOneErrorLineNamingTheFileAndTheProblem) {
    // The capture has to exist before FromJson runs, since the error is logged while parsing.
    engine::LogCapture log;
    auto source = engine::ScriptedInputSource::FromJson(GetParam().json, "inputs/bad.json");
    EXPECT_EQ(source, nullptr);
    const std::vector<engine::LogLine> lines = log.Lines();
    // An assertion, because lines[0] is read next and an empty list would be out of range.
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0].text;
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(line.find("inputs/bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
}

// The 1e39 case parses as a double but exceeds the largest float, about 3.4e38, so it fails when
// narrowed. SecondEventBad puts a valid event first to prove that the reported index counts from
// zero and points at the faulty entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScript,
    ::testing::Values(
        BadScript{"NotJson", R"({"events": [)", "not valid JSON"},
        BadScript{"NotAnObject", R"([1, 2])", "JSON object"},
        BadScript{"NoEvents", R"({"screen": [540, 960]})", "no \"events\""},
        BadScript{"EventsNotAList", R"({"events": 3})", "must be a list"},
        BadScript{"BadScreen", R"({"screen": [540], "events": []})", "\"screen\""},
        BadScript{"NoFrame", R"({"events": [{"pointer": "up"}]})", "events[0] has no \"frame\""},
        BadScript{"NegativeFrame", R"({"events": [{"frame": -1, "pointer": "up"}]})", "\"frame\""},
        BadScript{"FrameAsText", R"({"events": [{"frame": "3", "pointer": "up"}]})", "\"frame\""},
        BadScript{"UnknownPointer", R"({"events": [{"frame": 1, "pointer": "tap"}]})", "\"down\", \"move\""},
        BadScript{"DownWithoutPosition", R"({"events": [{"frame": 1, "pointer": "down", "x": 3}]})",
                  "\"x\" and \"y\""},
        BadScript{"UnknownKey", R"({"events": [{"frame": 1, "key": "Hyper"}]})", "Hyper"},
        BadScript{"TwoKinds", R"({"events": [{"frame": 1, "key": "A", "pointer": "up"}]})", "exactly one"},
        BadScript{"PositionTooLargeForAFloat",
                  R"({"events": [{"frame": 1, "pointer": "down", "x": 1e39, "y": 0}]})", "too large"},
        BadScript{"SecondEventBad", R"({"events": [{"frame": 1, "pointer": "up"}, {"frame": 2}]})",
                  "events[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedInputFile, ReadsAFileAndNamesAMissingOne) {
    const std::string path = ::testing::TempDir() + "scripted_input_test.json";
    {
        // The inner scope closes the stream, so the text is flushed to disk before FromFile opens
        // it.
        std::ofstream file(path);
        file << kScript;
    }
    EXPECT_NE(engine::ScriptedInputSource::FromFile(path), nullptr);
    std::remove(path.c_str());

    // Starts after the successful read, so the count below covers the missing file alone.
    engine::LogCapture log;
    EXPECT_EQ(engine::ScriptedInputSource::FromFile(path), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, path), 1);
}

// The 1e39 case above still fits a double and fails later; here the number itself cannot be read.
// The three counts together show that a single error line holds both the path and the reason.
TEST(ScriptedInputFile, ANumberTooLargeForADoubleIsOneErrorLineNamingTheFile) {
    const std::string path = std::string(CROWDLIGHT_TEST_DATA_DIR) + "/input-number-overflow.json";
    engine::LogCapture log;
    EXPECT_EQ(engine::ScriptedInputSource::FromFile(path), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, path), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "number too large"), 1) << log.Lines()[0].text;
}

// Polling without a source is allowed and reports no input, and the screen size still has usable
// values with the width below the height.
TEST(InputWithoutSource, NothingHappensAndTheScreenIsPortrait) {
    engine::Input input;
    input.Poll(1);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_LT(input.ScreenWidth(), input.ScreenHeight());
}

}  // namespace
