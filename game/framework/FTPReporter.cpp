/*
 * Uploads an error text over FTP without blocking the caller. Each call starts a worker that first
 * joins the one before it, so the shared state needs to hold just the newest thread and the client
 * to interrupt. The upload makes sure the root and day folders exist, looks for a free file name
 * and stores the text, testing for interruption and the time limit between these steps.
 */
#include "game/framework/FTPReporter.h"

#include "engine/core/DateTime.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/WallClock.h"
#include "engine/platform/IFtpClient.h"
#include "engine/platform/Platform.h"
#include "game/framework/GameContext.h"

namespace grim {

namespace {

FTPReporter::State& Self() { return GameContext::State<FTPReporter::State>(); }

// The name with " (n)" before its extension.
std::string NumberedName(const std::string& iPath, int iNumber) {
    // Cuts four characters unchecked, so iPath must end in ".txt", as GetLogFileName ensures:
    // "a.txt" with 2 gives "a (2).txt".
    const std::string stem = iPath.substr(0, iPath.size() - std::string(".txt").size());
    return stem + " (" + std::to_string(iNumber) + ").txt";
}

}  // namespace

FTPReporter::State::~State() {
    if (!m_Thread.joinable()) return;
    // Interrupt before joining, or the join would wait for the whole chain of uploads. The
    // interruption is lifted only after the join, so that no worker misses it.
    m_Client->Interrupt(true);
    m_Thread.join();
    m_Client->Interrupt(false);
}

void FTPReporter::UploadErrorLogAsync(const std::string& iText) {
    IFtpClient& client = Platform::Current().ftp();
    State& self = Self();
    self.m_Client = &client;
    // Moved out first, because assigning to a std::thread that is still joinable terminates the
    // program. The new worker owns the old thread and its own copy of the text, as iText may be
    // gone by the time it runs.
    std::thread previous = std::move(self.m_Thread);
    self.m_Thread = std::thread([previous = std::move(previous), &client, text = iText]() mutable {
        if (previous.joinable()) previous.join();
        HookGuard::Run([&] { UploadErrorLog(client, text); });
    });
}

void FTPReporter::UploadErrorLog(IFtpClient& iClient, const std::string& iText) {
    const int64_t started = WallClock::Current().UtcTicks();
    // Checked before each request; a clock set back only leaves the name limit.
    const auto mustEnd = [&] {
        if (iClient.interrupted()) {
            Log::Warning("FTPReporter: The upload of the error log was abandoned at shutdown");
            return true;
        }
        if (WallClock::Current().UtcTicks() - started > MaximumUploadSeconds * TimeSpan::TicksPerSecond) {
            Log::Warning("FTPReporter: The upload of the error log took longer than " +
                         std::to_string(MaximumUploadSeconds) + " s and ends");
            return true;
        }
        return false;
    };
    const std::string root = QVLogsFolder;
    if (mustEnd()) return;
    // Any failed listing counts as a missing folder. The outcome of creating it is only logged,
    // and the upload goes on.
    if (!FolderExists(iClient, root)) CreateFolder(iClient, root);
    const std::string directory = root + GetTodaysFolderName() + "/";
    if (mustEnd()) return;
    if (!FolderExists(iClient, directory)) CreateFolder(iClient, directory);

    const std::string plainPath = directory + GetLogFileName();
    std::string path = plainPath;
    // Pass 1 checks the plain name and pass n the name numbered n - 1. Pass 1001 checks " (1000)"
    // and, if that is taken too, gives up.
    for (int number = 1;; ++number) {
        if (mustEnd()) return;
        const std::optional<bool> exists = FileExists(iClient, path);
        if (!exists) {
            Log::Warning("FTPReporter: Unable to check the error log file " + path + "; the upload ends");
            return;
        }
        if (!*exists) break;
        if (number > MaximumNumberedNames) {
            Log::Warning("FTPReporter: No free name for the error log in " + directory + "; the upload ends");
            return;
        }
        // Built from plainPath, not path, or the numbers would pile up as " (1) (2)".
        path = NumberedName(plainPath, number);
    }
    if (mustEnd()) return;
    if (!CreateTextFile(iClient, path, iText)) Log::Warning("FTPReporter: Unable to store the error log " + path);
}

bool FTPReporter::FolderExists(IFtpClient& iClient, const std::string& iDirectory) {
    return iClient.ListNames(iDirectory).ok;
}

void FTPReporter::CreateFolder(IFtpClient& iClient, const std::string& iDirectory) {
    const FtpResult result = iClient.MakeFolder(iDirectory);
    Log::Info("FTPReporter: Create folder " + iDirectory + " status " + std::to_string(result.code));
}

std::optional<bool> FTPReporter::FileExists(IFtpClient& iClient, const std::string& iPath) {
    const FtpResult result = iClient.FileSize(iPath);
    if (result.ok) return true;
    // Only this code proves the name is free; treating other failures the same way could overwrite
    // an existing log.
    if (result.code == 550) return false;
    return std::nullopt;
}

bool FTPReporter::CreateTextFile(IFtpClient& iClient, const std::string& iFilePath, const std::string& iText) {
    return iClient.Store(iFilePath, iText).ok;
}

std::string FTPReporter::GetTodaysFolderName() { return "Error Logs on " + DateTime::Now().Format("ddd dd.MM.yyy"); }

std::string FTPReporter::GetLogFileName() {
    return "Error Log on " + DateTime::Now().Format("ddd dd.MM.yyy 'At' HH:mm tt") + ".txt";
}

}  // namespace grim
