/*
 * Drives the editor through its text boxes, keys and taps and checks the effect on the live
 * movement record. Text set in a box is tried on the record at once, with no frame in between;
 * text that does not parse, or that gives a value the record refuses, leaves the last good value.
 * Further tests cover which rows are made and when, and the toggle tests send input through the
 * queued source one frame at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/ui/TextInput.h"
#include "tests/game/devtools/InspectorScene.h"

namespace {

using test::InspectorScene;

class ScriptableInspectorTest : public InspectorScene {};

// The text is the box's whole content after the key, not the key alone; expected is the record's
// value at that point.
struct Keystroke {
    std::string text;
    float expected;
};

TEST_F(ScriptableInspectorTest, ANumberTypedKeyByKeyWritesEachGoodPrefixAndKeepsTheLastOnABadOne) {
    Build({"MovementConfig"});
    OpenAndDraw();
    engine::TextInput& box = *Row("forwardSpeed").field;
    EXPECT_EQ(box.Text(), "5");
    const std::vector<Keystroke> typing = {
        {"", 5.0f},        // clearing writes nothing
        {"1", 1.0f},       //
        {"12", 12.0f},     //
        {"12.", 12.0f},    // a trailing point still reads as 12
        {"12.5", 12.5f},   //
        {"12.5x", 12.5f},  // a letter keeps the last good value
        {"12.5", 12.5f},   //
        {"", 12.5f},       // and clearing again writes nothing
        {"-", 12.5f},      // a lone sign is no number
        {"-3", 12.5f},     // a speed below 0 is refused as the loader refuses it
        {"3", 3.0f},
    };
    // The steps share one record, so their order matters: the first empty text leaves 5, the later
    // one leaves 12.5. "-3" parses but is refused, so 12.5 stays until "3" is typed.
    for (const Keystroke& key : typing) {
        box.SetText(key.text);
        EXPECT_FLOAT_EQ(Movement().forwardSpeed, key.expected) << "after \"" << key.text << "\"";
        EXPECT_EQ(box.Text(), key.text) << "the box keeps what was typed";
    }
}

TEST_F(ScriptableInspectorTest, AnEditThatBreaksTheRecordsOwnOrderIsPutBack) {
    Build({"MovementConfig"});
    OpenAndDraw();
    Row("minX").field->SetText("5");  // above maxX = 2
    // 5 would put minX above maxX, so the old -2 returns; 1.5 is below 2 and is kept.
    EXPECT_FLOAT_EQ(Movement().minX, -2.0f);
    Row("minX").field->SetText("1.5");
    EXPECT_FLOAT_EQ(Movement().minX, 1.5f);
}

TEST_F(ScriptableInspectorTest, ARecordListedTwiceGetsTwoSetsOfRowsThatEditTheOneRecord) {
    Build({"MovementConfig", "MovementConfig"});
    OpenAndDraw();
    EXPECT_EQ(Headings(), (std::vector<std::string>{"MovementConfig", "MovementConfig"}));
    auto rows = Rows("rightSpeed");
    ASSERT_EQ(rows.size(), 2u);
    rows[1]->field->SetText("0.75");
    EXPECT_FLOAT_EQ(Movement().rightSpeed, 0.75f);
    // Reads the value through the first row's field, which targets the same record; what the first
    // row's box displays is not checked.
    EXPECT_EQ(rows[0]->TargetField()->GetText(), "0.75");
    rows[0]->field->SetText("0.25");
    EXPECT_EQ(rows[1]->TargetField()->GetText(), "0.25");
}

TEST_F(ScriptableInspectorTest, ANameNoInstallerBindsIsLeftOutAndTheRestAreShown) {
    Build({"NoSuchConfig", "MovementConfig"});
    OpenAndDraw();
    EXPECT_EQ(Headings(), std::vector<std::string>{"MovementConfig"});
}

TEST_F(ScriptableInspectorTest, RowsAreMadeOnceInDeclarationOrderWithTheirCurrentValues) {
    // Set before the rows are made, so the 4.5 checked at the end shows that they start from the
    // record's current value.
    Movement().winDistance = 4.5f;
    Build({"MovementConfig"});
    OpenAndDraw();
    // Closing and opening again must reuse the rows; making them a second time would give 22 names
    // instead of 11.
    window->Close();
    Frame();
    OpenAndDraw();
    std::vector<std::string> names;
    for (auto* row : root->GetComponentsInChildren<game::ScriptableInspectorFieldWidget>(true))
        names.push_back(row->TargetField()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"prefab", "position", "rotation", "endOffset", "duration",
                                               "forwardSpeed", "rightSpeed", "minX", "maxX", "winDistance",
                                               "levelEndPosition"}));
    EXPECT_EQ(Row("winDistance").field->Text(), "4.5");
}

TEST_F(ScriptableInspectorTest, AVectorEditsComponentByComponent) {
    Build({"MovementConfig"});
    OpenAndDraw();
    auto& row = Row("levelEndPosition");
    ASSERT_EQ(row.PartInputs().size(), 3u);
    EXPECT_EQ(row.PartInputs()[2]->Text(), "363");
    row.PartInputs()[2]->SetText("200");
    // Not a number, so x keeps its 0 while the z edit just before it stands.
    row.PartInputs()[0]->SetText("x");
    EXPECT_EQ(Movement().levelEndPosition, engine::Vec3(0.0f, -0.17f, 200.0f));
    // The vector as a whole does not convert from text.
    row.field->SetText("[1, 2, 3]");
    EXPECT_EQ(Movement().levelEndPosition, engine::Vec3(0.0f, -0.17f, 200.0f));
}

TEST_F(ScriptableInspectorTest, TheListIsHiddenUntilTheWindowOpensAndAgainWhenItCloses) {
    Build({"MovementConfig"});
    // Gives the list a frame in which it could have made rows, so finding none means that it waits
    // for the opening.
    Frame();
    EXPECT_FALSE(scrollView->ActiveSelf());
    EXPECT_TRUE(Rows("forwardSpeed").empty()) << "no rows before the first opening";
    window->Open();
    // The list shows as soon as Open is called, but its rows need the frame that follows.
    EXPECT_TRUE(scrollView->ActiveSelf());
    Frame();
    EXPECT_FALSE(Rows("forwardSpeed").empty());
    window->Close();
    EXPECT_FALSE(scrollView->ActiveSelf());
}

class ScriptableInspectorToggleTest : public InspectorScene {
protected:
    void Press(engine::Key key) {
        engine::InputEvents events;
        events.keys.push_back(key);
        Tap(events);
    }
    /// A tap at `at`, pixels from the bottom-left of a 540x960 screen, then a frame.
    void TapAt(engine::Vec2 at) {
        // Down and Up go in separate frames, so one tap takes 2/16 s and three in a row take 0.375
        // s.
        engine::InputEvents down;
        down.pointer.push_back({engine::PointerEvent::Kind::Down, at});
        Tap(down);
        engine::InputEvents up;
        up.pointer.push_back({engine::PointerEvent::Kind::Up, at});
        Tap(up);
    }
    void Tap(const engine::InputEvents& events) {
        // Replaces whatever was queued, so the frame sees exactly these events.
        input->next = events;
        Frame();
    }
};

TEST_F(ScriptableInspectorToggleTest, F1OpensAndClosesTheEditor) {
    Build({"MovementConfig"});
    Press(engine::Key::F1);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(scrollView->ActiveSelf());
    // Escape must leave the editor open; F1 is what closes it again.
    Press(engine::Key::Escape);
    EXPECT_TRUE(window->IsOpened());
    Press(engine::Key::F1);
    EXPECT_FALSE(window->IsOpened());
}

TEST_F(ScriptableInspectorToggleTest, ThreeQuickTapsInTheTopLeftCornerToggleTheEditor) {
    Build({"MovementConfig"});
    // The y axis runs upwards, so 940 is 20 pixels below the top edge.
    const engine::Vec2 corner{20.0f, 940.0f};
    TapAt(corner);
    TapAt(corner);
    EXPECT_FALSE(window->IsOpened());
    TapAt(corner);
    EXPECT_TRUE(window->IsOpened());
    // A tap elsewhere, or a pause too long, starts the count afresh.
    TapAt(corner);
    TapAt({270.0f, 480.0f});
    // The tap in the middle reset the count, so this is the first again; had the count carried on,
    // the editor would have closed here.
    TapAt(corner);
    EXPECT_TRUE(window->IsOpened());
    TapAt(corner);
    // 12 frames are 0.75 s, long enough to drop the two taps counted so far. The next two are
    // therefore taps one and two, and the third closes the editor.
    for (int i = 0; i < 12; ++i)
        Frame();
    TapAt(corner);
    TapAt(corner);
    EXPECT_TRUE(window->IsOpened());
    TapAt(corner);
    EXPECT_FALSE(window->IsOpened());
}

}  // namespace
