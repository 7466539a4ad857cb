// The error-log uploader: stores a report text as a new file on the error-log server over FTP, in
// one folder per day, on a worker thread. The server and its account are settings that the
// platform's FTP client reads and never logs; nothing in the game starts an upload.
#pragma once

#include <optional>
#include <string>
#include <thread>

namespace grim {

class IFtpClient;

class FTPReporter {
public:
    static constexpr const char* QVLogsFolder = "/QV2ErrorLogs/";
    // Numbered names tried after the plain one before the upload gives up.
    static constexpr int MaximumNumberedNames = 1000;
    // An upload that has taken longer than this (by the device's clock) gives up before its next
    // request: a server that claims every name exists would otherwise keep it going for an hour.
    static constexpr int MaximumUploadSeconds = 30;

    // Starts a worker that uploads through the platform's FTP client. A worker still running from
    // an earlier call is waited for by the new one, not by the caller, so uploads never overlap.
    static void UploadErrorLogAsync(const std::string& iText);
    // Synchronous; a request that gets no usable answer, an interrupted client or the time limit
    // ends the upload with a warning.
    static void UploadErrorLog(IFtpClient& iClient, const std::string& iText);

    static bool FolderExists(IFtpClient& iClient, const std::string& iDirectory);
    static void CreateFolder(IFtpClient& iClient, const std::string& iDirectory);
    // True when the size request succeeds, false when the server reports 550 (file unavailable),
    // nullopt for any other failure (then nothing is known about the file).
    static std::optional<bool> FileExists(IFtpClient& iClient, const std::string& iPath);
    static bool CreateTextFile(IFtpClient& iClient, const std::string& iFilePath, const std::string& iText);
    // "Error Logs on Mon 07.03.2022", from the local date.
    static std::string GetTodaysFolderName();
    // "Error Log on Mon 07.03.2022 At 14:05 PM.txt", from the local date and time.
    static std::string GetLogFileName();

    struct State {
        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        // The game's end abandons the uploads: it interrupts their client and waits for the last
        // worker (which waits for the ones before it), about a second at most.
        ~State();
        std::thread m_Thread;
        IFtpClient* m_Client = nullptr;
    };
};

}  // namespace grim
