/*
 * Checks how script text becomes a list of input events and what is reported when it cannot. Parse
 * and Load are used the same way: they return a bool, fill the script passed in and explain a
 * failure in the error string. The cases run from accepted text, through rejected text with the
 * line that must be named, to paths on disk, where the message names the path instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/InputScript.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using Type = InputScript::EventType;

TEST(InputScriptTest, ReadsEveryEventSkippingCommentsAndBlankLines) {
    // Ten lines give eight events, since the full-line comment and the empty line yield none. The
    // others show what a line may contain: a comment after the event, a carriage return before the
    // newline, a leading tab, two spaces between fields, and a frame number shared with the line
    // before.
    const std::string text =
        "# a jump, then a swipe\n"
        "\n"
        "1 key-down W   # held for two frames\r\n"
        "3 key-up W\n"
        "3 back\n"
        "\t4  touch-began 100 200.5\n"
        "5 touch-moved 100 260\n"
        "7 touch-ended 101 261\n"
        "7 tilt -0.25\n"
        "8 key-down Escape\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, script, error)) << error;
    const auto& events = script.events();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].frame, 1);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::W);
    EXPECT_EQ(events[1].type, Type::KeyUp);
    EXPECT_EQ(events[2].type, Type::Back);
    EXPECT_EQ(events[2].frame, 3);
    EXPECT_EQ(events[3].type, Type::TouchBegan);
    EXPECT_EQ(events[3].position, glm::vec2(100.0f, 200.5f));
    EXPECT_EQ(events[4].type, Type::TouchMoved);
    EXPECT_EQ(events[5].type, Type::TouchEnded);
    EXPECT_EQ(events[5].position, glm::vec2(101.0f, 261.0f));
    EXPECT_EQ(events[6].type, Type::Tilt);
    EXPECT_EQ(events[6].tilt, -0.25f);
    EXPECT_EQ(events[7].key, KeyCode::Escape);
}

TEST(InputScriptTest, EveryKeyNameIsKnown) {
    std::string text;
    // The 26 letters fill indexes 0 to 25 and the six named keys 26 to 31, so index 25 is Z and 31
    // is Down. A key-up is accepted here with no key-down before it, which is not so for touches.
    for (char letter = 'A'; letter <= 'Z'; ++letter) text += "1 key-down " + std::string(1, letter) + "\n";
    for (const char* name : {"Escape", "Space", "Left", "Right", "Up", "Down"}) text += std::string("1 key-up ") + name + "\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, script, error)) << error;
    ASSERT_EQ(script.events().size(), 32u);
    EXPECT_EQ(script.events()[25].key, KeyCode::Z);
    EXPECT_EQ(script.events()[31].key, KeyCode::Down);
}

struct BadCase {
    const char* text;
    // Only the start of the expected message, so a case may leave out the wording after the part
    // it cares about.
    const char* error;
};

TEST(InputScriptTest, TheFirstUnreadableLineIsNamed) {
    const BadCase cases[] = {
        BadCase{"1 back\n2 jump\n", "line 2: unknown event 'jump'"},
        BadCase{"# comment\n\n1 key-down Enter\n", "line 3: unknown key 'Enter'"},
        BadCase{"1 key-down a\n", "line 1: unknown key 'a'"},
        BadCase{"1 key-down\n", "line 1: key-down takes 1 argument"},
        BadCase{"1 back now\n", "line 1: back takes 0 argument"},
        BadCase{"1 touch-began 10\n", "line 1: touch-began takes 2 argument"},
        BadCase{"0 back\n", "line 1: the frame '0' is not a whole number from 1"},
        BadCase{"x back\n", "line 1: the frame 'x'"},
        BadCase{"2.5 back\n", "line 1: the frame '2.5'"},
        BadCase{"1 back\n5 back\n4 back\n", "line 3: frame 4 comes after frame 5"},
        BadCase{"3\n", "line 1: an event is missing"},
        BadCase{"1 touch-began 10 ten\n", "line 1: the position '10 ten'"},
        BadCase{"1 tilt nan\n", "line 1: the tilt 'nan'"},
        BadCase{"1 tilt inf\n", "line 1: the tilt 'inf'"},
        BadCase{"1 touch-moved 1 2\n", "line 1: touch-moved without a touch held"},
        BadCase{"1 touch-began 1 2\n2 touch-ended 1 2\n3 touch-ended 1 2\n", "line 3: touch-ended without a touch held"},
        BadCase{"1 touch-began 1 2\n2 touch-began 1 2\n", "line 2: touch-began while a touch is held"},
    };
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.text);
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(bad.text, script, error));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind(bad.error, 0), 0u) << error;
        EXPECT_TRUE(script.events().empty());
    }
}

TEST(InputScriptTest, LoadReadsAFileAndNamesOneItCannotRead) {
    const auto folder = test::MakeTempFolder("input");
    const auto path = (folder / "run.txt").string();
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before Load opens it.
    std::ofstream(path) << "2 key-down S\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(path, script, error)) << error;
    ASSERT_EQ(script.events().size(), 1u);
    EXPECT_EQ(script.events()[0].key, KeyCode::S);
    EXPECT_FALSE(InputScript::Load((folder / "missing.txt").string(), script, error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

// A folder once replayed as an empty script and /dev/zero was read until memory ran out.
TEST(InputScriptTest, LoadRefusesWhatIsNotARegularFile) {
    const auto folder = test::MakeTempFolder("input");
    // Both paths exist, so the refusal has to rest on the kind of file and come before reading:
    // /dev/zero never reaches an end.
    for (const std::string& path : {folder.string(), std::string("/dev/zero")}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, script, error)) << path;
        EXPECT_EQ(error, path + " is not a regular file");
    }
}

}  // namespace
}  // namespace grim
