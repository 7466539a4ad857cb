// An FTP client for the error-log uploader: the requests it is built from, each synchronous (the
// uploader runs them on its own worker thread). Paths start with "/" and are taken from the server's
// root; a path holding control characters or a ".." segment is refused.
#pragma once

#include <atomic>
#include <string>

#include "engine/platform/FtpResult.h"

namespace grim {

class IFtpClient {
public:
    static constexpr int TimeoutMilliseconds = 3000;

    virtual ~IFtpClient() = default;
    // NLST of a folder.
    virtual FtpResult ListNames(const std::string& iFolder) = 0;
    // MKD.
    virtual FtpResult MakeFolder(const std::string& iFolder) = 0;
    // SIZE of a file.
    virtual FtpResult FileSize(const std::string& iPath) = 0;
    // STOR of the text's UTF-8 bytes.
    virtual FtpResult Store(const std::string& iPath, const std::string& iText) = 0;

    static bool IsSafePath(const std::string& iPath);

    // Set from any thread (the game's shutdown): while interrupted, a request in flight ends within
    // about a second and later ones fail at once, so no worker holds the exit up for long.
    void Interrupt(bool iInterrupted) { mInterrupted = iInterrupted; }
    bool interrupted() const { return mInterrupted.load(); }

private:
    std::atomic<bool> mInterrupted{false};
};

}  // namespace grim
