/*
 * Starts the game as a process of its own and judges it from outside, by its exit status, its
 * output and error text, and the files it writes. In these tests status 0 means a good run, 1 a
 * run that could not deliver a file it was asked for, and 2 one that was refused or could not
 * start. The closing "frames:" line tells how many frames ran, and its absence shows that the run
 * stopped early. Changes to the environment must come before RunGame, because the game inherits
 * them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>

#include "tests/engine/audio/ToneOgg.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/GameRuns.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using test::ProcessResult;
using test::RunGame;

// Runs of the game as a separate process; the ones through Run on a road of the game's own drawing.
class AppProcessTest : public test::GameRuns {
protected:
    AppProcessTest() : GameRuns("app", std::nullopt) {}
};

TEST_F(AppProcessTest, HeadlessRunEndsWithTheFrameCount) {
    const auto folder = test::MakeTempFolder("app");
    const auto log = folder / "out.txt";
    const ProcessResult result = RunGame("--headless --frames 120 --log " + log.string());
    EXPECT_EQ(result.status, 0);
    // The expected line is 12 characters long with its line break.
    ASSERT_GE(result.output.size(), 12u);
    // Taking everything from the last "frames:" to the end also proves that nothing is printed
    // after that line. If the line is absent, rfind gives npos and substr throws, which fails the
    // test too.
    EXPECT_EQ(result.output.substr(result.output.rfind("frames:")), "frames: 120\n");
    EXPECT_NE(test::ReadFile(log.string()).find("info\t"), std::string::npos);
}

TEST_F(AppProcessTest, BadFlagsExitWithStatusTwo) {
    // An unknown flag, a headless run with no frame count, and a count below zero.
    for (const char* arguments : {"--no-such-flag", "--headless", "--headless --frames -1"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunGame(arguments).status, 2);
    }
    EXPECT_EQ(RunGame("--help").status, 0);
}

// The width and height of a PNG file from its header; zero when it is not one.
std::pair<uint32_t, uint32_t> PngSize(const std::string& iPath) {
    std::ifstream file(iPath, std::ios::binary);
    unsigned char header[24] = {};
    // The first 24 bytes hold the signature and the start of the header chunk, up to the end of
    // the height. A file that is missing or shorter fails the read and gives zeros as well.
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N') return {0, 0};
    // PNG numbers are big-endian: the bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540. The bytes are
    // widened to unsigned before the shift so that a high first byte cannot overflow a signed int.
    auto word = [&](int iAt) {
        return (uint32_t(header[iAt]) << 24) | (uint32_t(header[iAt + 1]) << 16) | (uint32_t(header[iAt + 2]) << 8) |
               header[iAt + 3];
    };
    // Width starts at byte 16 and height at byte 20, after 8 bytes of signature and 8 of chunk
    // length and type.
    return {word(16), word(20)};
}

// Changes the environment of the test process itself, which the game then inherits. Both variables
// have to go, since either X11 or Wayland could otherwise offer a display.
void ForgetDisplay() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

TEST_F(AppProcessTest, HeadlessScreenshotWithoutDisplayIsAPictureOfTheWindowSize) {
    ForgetDisplay();
    const std::string shot = (test::MakeTempFolder("shot") / "shot.png").string();
    // The number after @ picks the frame to save, counted from 1: @1 works in a run of a single
    // frame, while @3 in a run of two never comes.
    const ProcessResult result = RunGame("--headless --frames 3 --screenshot " + shot + "@2");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output.substr(result.output.rfind("frames:")), "frames: 3\n");
    // With no --window flag the picture has the default size of 540 by 960; the second run shows
    // that the flag changes it.
    EXPECT_EQ(PngSize(shot), std::make_pair(540u, 960u));

    const std::string small = (test::MakeTempFolder("shot") / "small.png").string();
    EXPECT_EQ(RunGame("--headless --frames 1 --window 90x160 --screenshot " + small + "@1").status, 0);
    EXPECT_EQ(PngSize(small), std::make_pair(90u, 160u));
}

TEST_F(AppProcessTest, ScreenshotOfAFrameThatNeverComesFailsTheRun) {
    ForgetDisplay();
    const std::string shot = (test::MakeTempFolder("shot") / "late.png").string();
    const ProcessResult result = RunGame("--headless --frames 2 --screenshot " + shot + "@3");
    // The run still goes through both its frames and fails just at the end, so the status is 1 and
    // not the 2 of a run that cannot start.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output.substr(result.output.rfind("frames:")), "frames: 2\n");
    // Zeros mean that no PNG was left at the path.
    EXPECT_EQ(PngSize(shot), std::make_pair(0u, 0u));
}

TEST_F(AppProcessTest, ScreenshotWithoutOffscreenRenderingExitsWithStatusTwo) {
    ForgetDisplay();
    // With no EGL vendor library to be found, no offscreen context can start.
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
    const std::string shot = (test::MakeTempFolder("shot") / "shot.png").string();
    const ProcessResult result = RunGame("--headless --frames 3 --screenshot " + shot + "@2");
    // The lack of offscreen rendering counts as a failure to start, unlike a screenshot whose
    // frame never comes.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(PngSize(shot), std::make_pair(0u, 0u));
}

TEST_F(AppProcessTest, WindowWithoutDisplayExitsWithStatusTwo) {
    ForgetDisplay();
    // Without --headless the game asks for a window, and here there is no display to open one on.
    const ProcessResult result = RunGame("--frames 1");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output.find("frames:"), std::string::npos);
}

TEST_F(AppProcessTest, AnInputFileIsReplayedAndAMalformedOneStopsTheRunBeforeItsFirstFrame) {
    ForgetDisplay();
    const auto folder = test::MakeTempFolder("input");
    const std::string good = (folder / "good.txt").string();
    const std::string bad = (folder / "bad.txt").string();
    // Each line gives a frame and what happens in it, and a line beginning with # is a comment.
    // The file mixes touches, a key and the back action, and has to be accepted both with and
    // without --touch.
    std::ofstream(good) << "# a tap and a jump\n1 touch-began 10 20\n2 touch-ended 10 20\n3 key-down W\n4 back\n";
    // The first line is well formed and the fault sits in the key name of the second. Since no
    // frame may run, the whole file has to be checked before play starts.
    std::ofstream(bad) << "1 key-down W\n2 key-down Enter\n";
    for (const char* touch : {"", " --touch"}) {
        const ProcessResult result = RunGame("--headless --frames 60 --input " + good + touch);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.output.substr(result.output.rfind("frames:")), "frames: 60\n");
    }
    // A file that does not exist gets the same treatment as a malformed one.
    for (const std::string& file : {bad, (folder / "missing.txt").string()}) {
        const ProcessResult result = RunGame("--headless --frames 60 --input " + file);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.output.find("frames:"), std::string::npos);
    }
}

// Each of these once hung start-up, aborted it, exhausted memory or ran on silently.
TEST_F(AppProcessTest, DamagedDataFolderFilesAreLoggedAndTheGameGoesOnWithDefaults) {
    struct Case {
        const char* name;
        const char* file;
        // Puts the obstruction at the path where the game expects its file, in a data folder made
        // afresh for each case.
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"a named pipe", "settings.json", [](const auto& iPath) { ASSERT_EQ(::mkfifo(iPath.c_str(), 0600), 0); }},
        {"a link to /dev/zero", "settings.json", [](const auto& iPath) { std::filesystem::create_symlink("/dev/zero", iPath); }},
        {"a link to /dev/zero", "prefs.json", [](const auto& iPath) { std::filesystem::create_symlink("/dev/zero", iPath); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.name);
        const auto data = test::MakeTempFolder("data");
        c.damage(data / c.file);
        const ProcessResult result = RunGame("--headless --frames 12 --data " + data.string());
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.output.substr(result.output.rfind("frames:")), "frames: 12\n");
        EXPECT_NE(result.errors.find("error\t"), std::string::npos) << result.errors;
        // The message must name the full path, so that the player can tell which of the files is
        // meant.
        EXPECT_NE(result.errors.find((data / c.file).string() + " is not a regular file"), std::string::npos) << result.errors;
    }
}

// A profile is the player's file: a guid that is not UTF-8 once aborted the app while it wrote the report.
TEST_F(AppProcessTest, TheReportIsWrittenForAProfileWhoseTextIsNotUtf8) {
    const auto data = test::MakeTempFolder("data");
    std::filesystem::create_directories(data / "Profile");
    // The guid holds three kinds of bad UTF-8: a byte that never occurs in it, a lead byte
    // followed by a plain "(", and an encoded surrogate. The literal is broken before "cd" because
    // those letters are hex digits and would otherwise be read as part of the last escape.
    std::ofstream(data / "Profile" / "PlayerProfile.qvs", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<PlayerProfile><guid>ab\xff\xc3(\xed\xa0\x80"
           "cd</guid>"
           "<coins>77</coins></PlayerProfile>\n";
    const auto report = test::MakeTempFolder("report") / "report.json";
    std::string arguments = "--headless --frames 12 --data ";
    arguments += data.string();
    arguments += " --report ";
    arguments += report.string();
    const ProcessResult result = RunGame(arguments);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output.substr(result.output.rfind("frames:")), "frames: 12\n");
    const std::string text = test::ReadFile(report.string());
    // The coins come after the damaged guid in the profile, so finding them shows that the rest of
    // the file was still read.
    EXPECT_NE(text.find("\"coins\": 77"), std::string::npos) << text;
    EXPECT_NE(text.find("\"guid\": \"ab\xef\xbf\xbd"), std::string::npos) << "each invalid byte becomes U+FFFD: " << text;
    // The text after the bad bytes must survive as well, not just what stood before them.
    EXPECT_NE(text.find("cd\""), std::string::npos) << text;
}

// Without --seed every start draws its own road and identifier; a seed given twice repeats the road.
TEST_F(AppProcessTest, EachStartTakesANewSeedAndIdentifierAndAGivenSeedRepeatsTheRoad) {
    // Wraps Run and also checks that the log names the same seed as the report. A report without a
    // seed is looked up as null here instead of throwing.
    const auto run = [&](int iFrames, const std::string& iName, const std::string& iInput = {}) {
        const nlohmann::json facts = Run(iFrames, iName, iInput);
        EXPECT_NE(test::ReadFile((mFolder / (iName + ".log")).string()).find("info\tgrimstride: random seed " + facts.value("seed", nlohmann::json()).dump()),
                  std::string::npos)
            << iName << ": the log names the seed";
        return facts;
    };
    const nlohmann::json first = run(20, "first");
    const nlohmann::json second = run(20, "second");
    // Has to stop the test if a seed is missing, because reading an absent key from a const json
    // object is undefined.
    ASSERT_TRUE(first.contains("seed") && second.contains("seed"));
    EXPECT_NE(first["seed"], second["seed"]);
    EXPECT_NE(first["profile"]["guid"], second["profile"]["guid"]);

    // The two runs below start from this seed, and both reports must name it.
    mSeed = 5;
    // A new player's first run, long enough to pass obstacles.
    const std::string start = "30 key-down Space\n31 key-up Space\n";
    const nlohmann::json once = run(900, "once", start);
    const nlohmann::json again = run(900, "again", start);
    EXPECT_EQ(once["seed"], 5);
    EXPECT_EQ(again["seed"], 5);
    // Both runs must have left the menu; otherwise the comparisons below could agree without a
    // road having been played.
    ASSERT_EQ(once["gameState"], "RunSession");
    EXPECT_EQ(once["placedObstacles"], again["placedObstacles"]);
    EXPECT_EQ(once["session"], again["session"]);
    // Two roads without obstacles would also compare equal, so the counts of all kinds are added
    // up and must come to more than 0.
    int placed = 0;
    for (const auto& [kind, count] : once["placedObstacles"].items()) placed += count.get<int>();
    EXPECT_GT(placed, 0) << "the run met a road with obstacles";
    // The identifier is the player's own even on a replayed road.
    EXPECT_NE(once["profile"]["guid"], again["profile"]["guid"]);
}

// A damaged Ogg clip once crashed start-up inside the decoder.
TEST_F(AppProcessTest, ADamagedClipInThePackIsLoggedWithItsPathAndTheGameReachesTheMenu) {
    const auto folder = test::MakeTempFolder("pack");
    const auto pack = folder / "assets";
    // Works on a copy of the pack, so the assets the other tests use stay as they are.
    std::filesystem::copy(test::AssetsRoot(), pack, std::filesystem::copy_options::recursive);
    // The sound is removed and an Ogg file of the same name takes its place, so the damaged clip
    // is the one there to load.
    ASSERT_TRUE(std::filesystem::remove(pack / "Sound/music-menu1.wav"));
    const std::vector<uint8_t>& tone = test::ToneOggBytes();
    // Just the first 149 bytes of the tone are written, so the file begins like a clip and then
    // breaks off.
    std::ofstream(pack / "Sound/music-menu1.ogg", std::ios::binary).write(reinterpret_cast<const char*>(tone.data()), 149);
    const auto report = folder / "report.json";
    const ProcessResult result = RunGame("--headless --frames 12 --assets " + pack.string() + " --data " +
                                         test::MakeTempFolder("data").string() + " --report " + report.string());
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.errors.find("error\tAssetDatabase: unable to load \"Sound/music-menu1.ogg\": not an Ogg Vorbis file"),
              std::string::npos)
        << result.errors;
    // The report shows the game in its menu, so the clip was given up without stopping the start.
    EXPECT_NE(test::ReadFile(report.string()).find("\"gameState\": \"Menu\""), std::string::npos);
}

TEST_F(AppProcessTest, AnInputFlagNamingWhatIsNotARegularFileExitsWithStatusTwo) {
    // Both paths exist, so a check for existence alone would let them through: a device that can
    // be read without end, and a folder.
    for (const std::string& file : {std::string("/dev/zero"), test::MakeTempFolder("input").string()}) {
        const ProcessResult result = RunGame("--headless --frames 5 --input " + file);
        EXPECT_EQ(result.status, 2) << file;
        EXPECT_EQ(result.output.find("frames:"), std::string::npos) << file;
        // The path appears twice, once as the value of the flag and once in the reason given for
        // it.
        EXPECT_NE(result.errors.find("--input " + file + ": " + file + " is not a regular file"), std::string::npos)
            << result.errors;
    }
}

TEST_F(AppProcessTest, ALogAScreenshotOrAReportOnAFullDiskFailsTheRun) {
    ForgetDisplay();
    // Linux offers /dev/full as a device that can be opened but fails every write with "No space
    // left on device", which stands in for a full disk.
    const ProcessResult log = RunGame("--headless --frames 3 --log /dev/full");
    EXPECT_EQ(log.status, 1);
    // The frames are still all played; the lost log shows in the status at the end.
    EXPECT_EQ(log.output.substr(log.output.rfind("frames:")), "frames: 3\n");
    EXPECT_NE(log.errors.find("the log file '/dev/full' cannot be written (No space left on device)"), std::string::npos)
        << log.errors;

    const ProcessResult shot = RunGame("--headless --frames 6 --screenshot /dev/full@5");
    EXPECT_EQ(shot.status, 1);
    // A screenshot that failed must not be reported as written as well.
    EXPECT_EQ(shot.errors.find("Screenshot: wrote"), std::string::npos) << shot.errors;
    EXPECT_NE(shot.errors.find("error\tScreenshot: cannot write /dev/full: Unable to write /dev/full: No space left"),
              std::string::npos)
        << shot.errors;

    // The report gets the same treatment as the log and the screenshot: an error that names the
    // path, and status 1.
    const ProcessResult report = RunGame("--headless --frames 3 --report /dev/full");
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.errors.find("error\tgrimstride: cannot write the report file /dev/full: Unable to write"),
              std::string::npos)
        << report.errors;
}

}  // namespace
}  // namespace grim
