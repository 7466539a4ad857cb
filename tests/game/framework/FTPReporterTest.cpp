/*
 * Checks the upload of error reports to an FTP server under dated names. An upload makes sure the
 * day's folder exists, asks for the size of candidate names until one is free, and stores the text
 * under it. Apart from one test with a real client and a local server, uploads run against a
 * client that keeps files in memory. The asynchronous tests hand the work to a worker thread and
 * use the end of a GameContext to join or abandon it.
 */
#include "game/framework/FTPReporter.h"

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/platform/CurlFtpClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/framework/GameContext.h"
#include "tests/engine/platform/LoopbackFtpServer.h"
#include "tests/support/FakeWallClock.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// Expected remote paths for the fixture's clock. The folder ends in a slash, so a file name can be
// appended directly.
const std::string Day = "/QV2ErrorLogs/Error Logs on Mon 07.03.2022/";
const std::string Plain = Day + "Error Log on Mon 07.03.2022 At 14:05 PM.txt";

// Folders and files in memory; every request can be made to fail with a given reply code. Uploads
// never overlap, so the worker threads need no lock here; the counters are read while they run.
class MemoryFtpClient : public IFtpClient {
public:
    FtpResult ListNames(const std::string& iFolder) override { return Answer(folders.count(iFolder) != 0, 550); }
    FtpResult MakeFolder(const std::string& iFolder) override {
        ++folderRequests;
        // insert reports false for a folder that is already there, which becomes a 550 refusal.
        return Answer(folders.insert(iFolder).second, 550);
    }
    FtpResult FileSize(const std::string& iPath) override {
        ++sizeRequests;
        if (onSizeRequest) onSizeRequest();
        // An answer with a size means the name is taken; 550 means it is free to use.
        return Answer(everyNameTaken || files.count(iPath) != 0, 550);
    }
    FtpResult Store(const std::string& iPath, const std::string& iText) override {
        if (failing) return Answer(false, 0);
        files[iPath] = iText;
        order.push_back(iPath);
        // Counted last, so a thread that sees the new count finds the file and its order already
        // recorded.
        ++stored;
        return {true, 226, {}};
    }

    std::set<std::string> folders;
    std::map<std::string, std::string> files;
    std::vector<std::string> order;
    int folderRequests = 0;
    std::atomic<int> sizeRequests{0};
    std::atomic<int> stored{0};
    // A server that claims every file exists.
    bool everyNameTaken = false;
    // Runs inside every size request (on the uploading thread).
    std::function<void()> onSizeRequest;
    // Every request fails with failingCode (0: no reply at all).
    bool failing = false;
    long failingCode = 0;

private:
    FtpResult Answer(bool iOk, long iRefusal) const {
        if (failing) return {false, failingCode, "scripted failure"};
        return iOk ? FtpResult{true, 250, {}} : FtpResult{false, iRefusal, "refused"};
    }
};

class FTPReporterTest : public testing::Test {
protected:
    // Monday 7 March 2022, 14:05 local time, two hours east of UTC.
    test::FakeWallClock mClock{DateTime(2022, 3, 7, 12, 5, 30).UtcTicks(), 120};
    GameContext mContext;
    LogCapture mLog;
};

TEST_F(FTPReporterTest, NamesFollowTheLocalDateAndTime) {
    EXPECT_EQ(FTPReporter::GetTodaysFolderName(), "Error Logs on Mon 07.03.2022");
    EXPECT_EQ(FTPReporter::GetLogFileName(), "Error Log on Mon 07.03.2022 At 14:05 PM.txt");
    // 22:09 UTC plus two hours is 00:09 on the next day, so date, weekday and year must all come
    // from the local time.
    mClock.utcTicks = DateTime(2022, 12, 31, 22, 9, 0).UtcTicks();
    EXPECT_EQ(FTPReporter::GetTodaysFolderName(), "Error Logs on Sun 01.01.2023");
    EXPECT_EQ(FTPReporter::GetLogFileName(), "Error Log on Sun 01.01.2023 At 00:09 AM.txt");
}

TEST_F(FTPReporterTest, ThreeUploadsInOneMinuteStoreThreeNumberedFilesInTheDaysFolder) {
    MemoryFtpClient client;
    // The clock stands still, so all three want the same name and the later two must move on to a
    // number.
    for (const char* text : {"first", "second", "third"}) FTPReporter::UploadErrorLog(client, text);
    EXPECT_EQ(client.order, (std::vector<std::string>{Plain, Day + "Error Log on Mon 07.03.2022 At 14:05 PM (1).txt",
                                                      Day + "Error Log on Mon 07.03.2022 At 14:05 PM (2).txt"}));
    EXPECT_EQ(client.files[Plain], "first");
    EXPECT_EQ(client.files[client.order[2]], "third");
    EXPECT_EQ(client.folders, (std::set<std::string>{"/QV2ErrorLogs/", Day}));
    // One request each for the root and the day's folder; the later uploads ask for neither again.
    EXPECT_EQ(client.folderRequests, 2);
}

TEST_F(FTPReporterTest, AServerThatCannotTellWhetherAFileExistsEndsTheUpload) {
    // Without a reply (0) or with a refusal other than 550, every name would look taken.
    for (long code : {0L, 530L, 421L}) {
        MemoryFtpClient client;
        client.failing = true;
        client.failingCode = code;
        // Cleared so that the warning found below belongs to this reply code.
        mLog.Clear();
        FTPReporter::UploadErrorLog(client, "report");
        EXPECT_TRUE(client.order.empty()) << code;
        EXPECT_TRUE(mLog.Contains(LogLevel::Warning, "FTPReporter: Unable to check the error log file " + Plain)) << code;
    }
}

TEST_F(FTPReporterTest, AsynchronousUploadsRunOneAfterAnotherAndTheContextJoinsThem) {
    DataFolder::SetRoot(test::MakeTempFolder("ftp"));
    Time time;
    auto owned = std::make_unique<MemoryFtpClient>();
    // Taken before ownership moves to the platform, which outlives the inner GameContext and keeps
    // the client alive for the checks.
    MemoryFtpClient& client = *owned;
    Platform::Parts parts;
    parts.ftp = std::move(owned);
    Platform platform(time, true, std::move(parts));
    {
        GameContext game;
        FTPReporter::UploadErrorLogAsync("first");
        FTPReporter::UploadErrorLogAsync("second");
        // The end of the game abandons uploads still running, so these are let finish first.
        while (client.stored < 2) std::this_thread::yield();
    }
    // The uploads have been joined at the end of the block, so the plain containers can be read
    // without a lock.
    ASSERT_EQ(client.order.size(), 2u);
    EXPECT_EQ(client.files[client.order[0]], "first");
    EXPECT_EQ(client.files[client.order[1]], "second");
}

TEST_F(FTPReporterTest, UploadsThroughTheFtpClientOfTheSettingsWithoutShowingTheAccount) {
    test::LoopbackFtpServer server("uploader", "pw12ab34");
    Settings settings;
    settings.Set(SettingKey::ErrorLogServer, server.Address());
    settings.Set(SettingKey::ErrorLogUser, "uploader");
    settings.Set(SettingKey::ErrorLogPassword, "pw12ab34");
    CurlFtpClient client(settings);
    FTPReporter::UploadErrorLog(client, "Error\nfirst\n\n\n");
    FTPReporter::UploadErrorLog(client, "Error\nsecond\n\n\n");
    EXPECT_EQ(server.File(Plain), "Error\nfirst\n\n\n");
    EXPECT_EQ(server.File(Day + "Error Log on Mon 07.03.2022 At 14:05 PM (1).txt"), "Error\nsecond\n\n\n");

    settings.Set(SettingKey::ErrorLogPassword, "wrong456");
    // A second client is built from the changed settings, so its login is refused and no third
    // file appears.
    CurlFtpClient refused(settings);
    FTPReporter::UploadErrorLog(refused, "Error\nthird\n\n\n");
    EXPECT_EQ(server.File(Day + "Error Log on Mon 07.03.2022 At 14:05 PM (2).txt"), "<missing>");
    EXPECT_TRUE(mLog.Contains(LogLevel::Warning, "FTPReporter: "));
    // Neither password may appear in a message, including those logged about the refused login.
    for (const LogEntry& entry : mLog.entries()) {
        EXPECT_EQ(entry.message.find("pw12ab34"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("wrong456"), std::string::npos) << entry.message;
    }
}

// A server claiming every name exists once kept an upload going for about a thousand requests.
TEST_F(FTPReporterTest, AnUploadEndsOnceItHasTakenLongerThanItsLimit) {
    MemoryFtpClient client;
    client.everyNameTaken = true;
    // Each answer takes the device's clock a second further, as a slow server would.
    client.onSizeRequest = [&] { mClock.utcTicks += TimeSpan::TicksPerSecond; };
    FTPReporter::UploadErrorLog(client, "report");
    EXPECT_TRUE(client.order.empty());
    // The limit of 30 s must be exceeded, not just reached: after 30 answers exactly 30 s have
    // passed and the search goes on, and the 31st answer ends it. The time passes on the fake
    // clock alone.
    EXPECT_EQ(client.sizeRequests, FTPReporter::MaximumUploadSeconds + 1);
    EXPECT_TRUE(mLog.Contains(LogLevel::Warning, "FTPReporter: The upload of the error log took longer than 30 s and ends"));
}

TEST_F(FTPReporterTest, ShutdownAbandonsAnUploadInFlight) {
    DataFolder::SetRoot(test::MakeTempFolder("ftp"));
    Time time;
    auto owned = std::make_unique<MemoryFtpClient>();
    MemoryFtpClient& client = *owned;
    client.everyNameTaken = true;
    // A server that never answers: each request holds until the client is interrupted.
    client.onSizeRequest = [&] {
        while (!client.interrupted()) std::this_thread::yield();
    };
    Platform::Parts parts;
    parts.ftp = std::move(owned);
    Platform platform(time, true, std::move(parts));
    {
        GameContext game;
        // The request hangs until the block ends: the end of the GameContext interrupts the
        // client, and without that the worker could not finish.
        FTPReporter::UploadErrorLogAsync("report");
        while (client.sizeRequests == 0) std::this_thread::yield();
    }
    // The worker's message waits in a queue until it is delivered here, so the log check has to
    // come after this call.
    Log::DeliverQueued();
    EXPECT_EQ(client.sizeRequests, 1);
    EXPECT_TRUE(client.order.empty());
    // The interruption is lifted again after shutdown, so it does not carry over to later requests
    // on the same client.
    EXPECT_FALSE(client.interrupted());
    EXPECT_TRUE(mLog.Contains(LogLevel::Warning, "FTPReporter: The upload of the error log was abandoned at shutdown"));
}

}  // namespace
}  // namespace grim
