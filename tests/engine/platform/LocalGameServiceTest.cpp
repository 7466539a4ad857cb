/*
 * Exercises the game service that keeps saved slots and leaderboards as files in the "cloud"
 * folder under the data root. A request's callback runs in an Update after the clock has moved, so
 * the tests send a request, call Frame and then look at what the callback stored. Slots need a
 * sign-in, then an open, then a read or commit; scores need just the sign-in. A second service
 * over the same folder stands for a restart and shows what really reached the disk.
 */
#include "engine/platform/LocalGameService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

#include "engine/core/LogCapture.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextEncoding.h"
#include "tests/support/TestEnvironment.h"

namespace grim {

// Each test gets a new fixture, so clock, settings and folder start fresh. Services are locals of
// the tests and so are destroyed before the settings and the clock they were built with.
class LocalGameServiceTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetRoot(test::MakeTempFolder("cloud")); }

    // Calling it again gives a service with no sign-in, open slots or loaded boards of its own, on
    // the same settings, clock and files.
    std::unique_ptr<LocalGameService> MakeService() {
        return std::make_unique<LocalGameService>(mSettings, mTime);
    }

    void Frame(LocalGameService& ioService) {
        // The clock must move before the update: without that, as the first test shows, a pending
        // callback stays pending.
        mTime.Advance(1.0f / 60.0f);
        ioService.Update();
    }

    void SignIn(LocalGameService& ioService) {
        ioService.Authenticate([](bool, const std::string&) {});
        Frame(ioService);
        // A fatal failure here returns from the helper only; the calling test goes on.
        ASSERT_TRUE(ioService.IsAuthenticated());
    }

    void Open(LocalGameService& ioService, const std::string& iName) {
        std::optional<SavedGameStatus> status;
        ioService.OpenSlot(iName, [&](SavedGameStatus iStatus) { status = iStatus; });
        Frame(ioService);
        // Also fails if the callback never ran, since an empty optional equals no status.
        ASSERT_EQ(status, SavedGameStatus::Success);
    }

    Settings mSettings;
    Time mTime;
};

TEST_F(LocalGameServiceTest, SignInCompletesOnALaterFrame) {
    auto service = MakeService();
    std::optional<bool> signedIn;
    service->Authenticate([&](bool iSuccess, const std::string&) { signedIn = iSuccess; });
    // No time has passed since the request, so this update delivers nothing.
    service->Update();
    EXPECT_FALSE(signedIn.has_value());
    EXPECT_FALSE(service->IsAuthenticated());
    Frame(*service);
    EXPECT_EQ(signedIn, true);
    EXPECT_TRUE(service->IsAuthenticated());
    service->SignOut();
    EXPECT_FALSE(service->IsAuthenticated());
}

TEST_F(LocalGameServiceTest, SignInFailsWhenTheSettingsSaySo) {
    mSettings.Set(SettingKey::GameServiceSignIn, "fail");
    auto service = MakeService();
    std::optional<bool> signedIn;
    std::string message;
    service->Authenticate([&](bool iSuccess, const std::string& iMessage) {
        signedIn = iSuccess;
        message = iMessage;
    });
    Frame(*service);
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(service->IsAuthenticated());
}

TEST_F(LocalGameServiceTest, AWrittenSlotIsReadBackOnALaterFrameAndSurvivesARestart) {
    const std::vector<uint8_t> bytes = TextEncoding::Utf8ToUtf16Le("<?xml version=\"1.0\"?><PlayerProfile/>");
    const std::vector<uint8_t> cover = {0x89, 'P', 'N', 'G'};
    {
        auto service = MakeService();
        SignIn(*service);
        Open(*service, "QV2_Profile");
        std::optional<SavedGameStatus> committed;
        service->CommitSlot("QV2_Profile", bytes, {TimeSpan::FromMinutes(125.5), "Main save file for player profile 12345", cover},
                            [&](SavedGameStatus iStatus) { committed = iStatus; });
        // Nothing is written inside CommitSlot itself; the file appears with the next frame,
        // together with the callback.
        EXPECT_FALSE(Files::Exists(DataFolder::Path("cloud/QV2_Profile.slot")));
        Frame(*service);
        EXPECT_EQ(committed, SavedGameStatus::Success);

        std::optional<std::vector<uint8_t>> read;
        service->ReadSlot("QV2_Profile", [&](SavedGameStatus iStatus, const std::vector<uint8_t>& iBytes) {
            EXPECT_EQ(iStatus, SavedGameStatus::Success);
            read = iBytes;
        });
        EXPECT_FALSE(read.has_value());
        Frame(*service);
        EXPECT_EQ(read, bytes);
    }
    // The first service is gone by now, so this sees what it left on disk: the slot file holds the
    // raw bytes, and the metadata sits beside it as JSON with the cover in Base64.
    std::vector<uint8_t> stored;
    ASSERT_TRUE(Files::ReadBytes(DataFolder::Path("cloud/QV2_Profile.slot"), stored));
    EXPECT_EQ(stored, bytes);
    std::string metaText;
    ASSERT_TRUE(Files::ReadText(DataFolder::Path("cloud/QV2_Profile.meta.json"), metaText));
    const nlohmann::json meta = nlohmann::json::parse(metaText);
    EXPECT_EQ(meta["playedTimeMinutes"], 125.5);
    EXPECT_EQ(meta["description"], "Main save file for player profile 12345");
    EXPECT_EQ(meta["coverImagePng"], TextEncoding::Base64Encode(cover));

    auto restarted = MakeService();
    SignIn(*restarted);
    Open(*restarted, "QV2_Profile");
    std::optional<std::vector<uint8_t>> read;
    restarted->ReadSlot("QV2_Profile", [&](SavedGameStatus, const std::vector<uint8_t>& iBytes) { read = iBytes; });
    Frame(*restarted);
    EXPECT_EQ(read, bytes);
}

TEST_F(LocalGameServiceTest, ANewSlotReadsEmpty) {
    auto service = MakeService();
    SignIn(*service);
    Open(*service, "Fresh");
    std::optional<SavedGameStatus> status;
    // Starts with one byte, so an empty result must come from the callback.
    std::vector<uint8_t> read{1};
    service->ReadSlot("Fresh", [&](SavedGameStatus iStatus, const std::vector<uint8_t>& iBytes) {
        status = iStatus;
        read = iBytes;
    });
    Frame(*service);
    EXPECT_EQ(status, SavedGameStatus::Success);
    EXPECT_TRUE(read.empty());
}

TEST_F(LocalGameServiceTest, SlotOperationsNeedASignInAnOpenSlotAndASafeName) {
    auto service = MakeService();
    std::vector<SavedGameStatus> statuses;
    const auto record = [&](SavedGameStatus iStatus) { statuses.push_back(iStatus); };
    service->OpenSlot("QV2_Profile", record);
    Frame(*service);
    SignIn(*service);
    service->CommitSlot("QV2_Profile", {1}, {}, record);
    for (const char* name : {"../escape", "a/b", "", ".hidden", "white space"}) service->OpenSlot(name, record);
    Frame(*service);
    Open(*service, "QV2_Profile");
    service->SignOut();
    SignIn(*service);
    service->ReadSlot("QV2_Profile", [&](SavedGameStatus iStatus, const std::vector<uint8_t>&) { record(iStatus); });
    Frame(*service);
    // In order of the requests: the open before the sign-in, the commit to a slot that was not
    // open, the five bad names, and the read after signing out and in again. That last NotOpened
    // shows that signing out closes the slots.
    EXPECT_EQ(statuses, (std::vector<SavedGameStatus>{SavedGameStatus::NotAuthenticated, SavedGameStatus::NotOpened,
                                                     SavedGameStatus::BadName, SavedGameStatus::BadName,
                                                     SavedGameStatus::BadName, SavedGameStatus::BadName,
                                                     SavedGameStatus::BadName, SavedGameStatus::NotOpened}));
    EXPECT_FALSE(Files::Exists(DataFolder::Root().parent_path() / "escape.slot"));
}

TEST_F(LocalGameServiceTest, ScoresGoToTwoLeaderboardsOnlyWhileSignedIn) {
    auto service = MakeService();
    std::vector<bool> results;
    const auto record = [&](bool iSuccess) { results.push_back(iSuccess); };
    // Not signed in, so this one is answered with false and leaves no trace in the boards: the
    // count below is 2, not 3.
    service->ReportScore("best-score", 10, record);
    Frame(*service);
    SignIn(*service);
    service->ReportScore("best-score", 500, record);
    service->ReportScore("best-score", 300, record);
    service->ReportScore("best-distance", 1200, record);
    LogCapture log;
    service->ReportScore("", 5, record);
    Frame(*service);
    EXPECT_EQ(results, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    auto restarted = MakeService();
    // No sign-in is needed to list the boards. They come sorted by id; "best-score" keeps the
    // higher of 500 and 300 but counts both reports.
    const auto boards = restarted->Leaderboards();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].id, "best-distance");
    EXPECT_EQ(boards[0].best, 1200);
    EXPECT_EQ(boards[1].id, "best-score");
    EXPECT_EQ(boards[1].best, 500);
    EXPECT_EQ(boards[1].reports, 2);
}

TEST_F(LocalGameServiceTest, ADamagedLeaderboardFileStartsOver) {
    // The folder is made by hand because no service has written to it yet.
    ASSERT_TRUE(Files::MakeFolder(DataFolder::Path("cloud")));
    ASSERT_TRUE(Files::WriteText(DataFolder::Path("cloud/leaderboards.json"), R"({"best-score": {"best": "lots"}})"));
    auto service = MakeService();
    SignIn(*service);
    std::optional<bool> stored;
    service->ReportScore("best-score", 42, [&](bool iSuccess) { stored = iSuccess; });
    Frame(*service);
    EXPECT_EQ(stored, true);
    ASSERT_EQ(service->Leaderboards().size(), 1u);
    // The text "lots" counts as no score, so 42 becomes the best.
    EXPECT_EQ(service->Leaderboards()[0].best, 42);
}

TEST_F(LocalGameServiceTest, CountsAtTheEndOfTheirRangeSaturateAndLargerOnesAreRefused) {
    // A report count of 2^63 - 1 once overflowed on the next report; a best of 2^64 - 1 read as -1.
    ASSERT_TRUE(Files::MakeFolder(DataFolder::Path("cloud")));
    ASSERT_TRUE(Files::WriteText(DataFolder::Path("cloud/leaderboards.json"),
                                 R"({"best-score": {"best": 18446744073709551615, "reports": 9223372036854775807}})"));
    auto service = MakeService();
    SignIn(*service);
    // Created after the sign-in yet still sees both warnings, so the file's values are first
    // judged when the boards are used.
    LogCapture log;
    service->ReportScore("best-score", 42, [](bool) {});
    Frame(*service);
    const auto boards = service->Leaderboards();
    ASSERT_EQ(boards.size(), 1u);
    // The best of 2^64 - 1 does not fit a signed 64-bit integer and is dropped, so 42 wins; the
    // count of 2^63 - 1 does fit and stays there, because one more would overflow.
    EXPECT_EQ(boards[0].best, 42);
    EXPECT_EQ(boards[0].reports, std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"best\" of a leaderboard is not a 64-bit integer"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "report count of a leaderboard is at its maximum"));
}

// A report once read, parsed, indented and wrote the whole file back each time: a 15 MiB file
// stalled each run's end by a second, and one of 12 MB was written as 17 MB that no start read.
TEST_F(LocalGameServiceTest, LeaderboardsAreReadOnceKeptInMemoryAndWrittenCompactly) {
    ASSERT_TRUE(Files::MakeFolder(DataFolder::Path("cloud")));
    const auto file = DataFolder::Path("cloud/leaderboards.json");
    ASSERT_TRUE(Files::WriteText(file, "{\n  \"best-score\": {\n    \"best\": 7,\n    \"reports\": 1,\n    \"by\": \"kept\"\n  }\n}\n"));
    auto service = MakeService();
    SignIn(*service);
    // This call makes the service load the file; without it the replacement below would be what it
    // reads.
    ASSERT_EQ(service->Leaderboards().size(), 1u);
    // Replaced behind the service's back: what it holds stays what it read.
    ASSERT_TRUE(Files::WriteText(file, "{}"));
    EXPECT_EQ(service->Leaderboards().size(), 1u);
    service->ReportScore("best-score", 9, [](bool) {});
    Frame(*service);
    std::string text;
    ASSERT_TRUE(Files::ReadText(file, text));
    // Written from memory over the replacement: 9 beats 7, and the count goes from 1 to 2.
    EXPECT_EQ(text, "{\"best-score\":{\"best\":9,\"by\":\"kept\",\"reports\":2}}\n") << "compact, unknown members kept";
}

// What a restart could not read back is never written: the files and the memory stay as they were.
TEST_F(LocalGameServiceTest, NothingLargerThanWhatIsReadBackIsWritten) {
    auto service = MakeService();
    SignIn(*service);
    Open(*service, "QV2_Profile");
    ASSERT_TRUE(Files::MakeFolder(DataFolder::Path("cloud")));
    // Put there after the open, so that a wrongly accepted commit would show as changed bytes.
    ASSERT_TRUE(Files::WriteBytes(DataFolder::Path("cloud/QV2_Profile.slot"), {1, 2}));
    LogCapture log;
    std::optional<SavedGameStatus> committed;
    // One byte over the limit, the smallest size that must be refused.
    service->CommitSlot("QV2_Profile", std::vector<uint8_t>(RegularFile::MaxDataBytes + 1, 'a'), {},
                        [&](SavedGameStatus iStatus) { committed = iStatus; });
    Frame(*service);
    EXPECT_EQ(committed, SavedGameStatus::IoError);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "QV2_Profile.slot would hold 16777217 bytes, more than the 16777216"));
    std::vector<uint8_t> stored;
    ASSERT_TRUE(Files::ReadBytes(DataFolder::Path("cloud/QV2_Profile.slot"), stored));
    EXPECT_EQ(stored, (std::vector<uint8_t>{1, 2}));

    // A leaderboard file a few bytes within the limit takes no new board.
    const auto file = DataFolder::Path("cloud/leaderboards.json");
    const std::string prefix = "{\"padding\":{\"note\":\"";
    const std::string suffix = "\"}}\n";
    // The file ends up exactly 10 bytes under the limit, in the same compact form the service
    // writes. It can be read, but even adding "best":6 and "reports":1 to the existing board takes
    // 21 bytes with the commas.
    const std::string full = prefix + std::string(RegularFile::MaxDataBytes - prefix.size() - suffix.size() - 10, 'x') + suffix;
    ASSERT_TRUE(Files::WriteText(file, full));
    auto restarted = MakeService();
    SignIn(*restarted);
    // The two reports of a run's end are written together, and both are refused together.
    std::vector<bool> answers;
    restarted->ReportScore("best-score", 5, [&](bool iStored) { answers.push_back(iStored); });
    restarted->ReportScore("padding", 6, [&](bool iStored) { answers.push_back(iStored); });
    Frame(*restarted);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    std::string text;
    ASSERT_TRUE(Files::ReadText(file, text));
    EXPECT_EQ(text.size(), full.size());
    // The new board is gone from memory, and "padding", which names neither a best nor a count,
    // still reads as 0 for both.
    const auto boards = restarted->Leaderboards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].id, "padding");
    EXPECT_EQ(boards[0].best, 0) << "the memory holds what the file holds";
    EXPECT_EQ(boards[0].reports, 0);
}

TEST_F(LocalGameServiceTest, TheLeaderboardScreenOpensOnlyWhenSignedIn) {
    auto service = MakeService();
    // Show and close act at once, without a frame; before the sign-in the request has no effect.
    service->ShowLeaderboard();
    EXPECT_FALSE(service->leaderboardScreenOpen());
    SignIn(*service);
    service->ShowLeaderboard();
    EXPECT_TRUE(service->leaderboardScreenOpen());
    service->CloseLeaderboard();
    EXPECT_FALSE(service->leaderboardScreenOpen());
}

TEST_F(LocalGameServiceTest, AFailingCallbackDoesNotSwallowTheOthers) {
    auto service = MakeService();
    LogCapture log;
    bool second = false;
    // The throwing callback comes first: if its exception escaped the update, the second callback
    // would not run.
    service->Authenticate([](bool, const std::string&) { throw std::runtime_error("listener broke"); });
    service->Authenticate([&](bool, const std::string&) { second = true; });
    Frame(*service);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener broke"));
}

}  // namespace grim
