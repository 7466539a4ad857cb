// The FTP client on libcurl, for the error-log server of the settings (errorLogServer, errorLogUser,
// errorLogPassword). The credentials go to libcurl apart from the address, so they never appear in
// an address, a log line or an error. With an empty server every request fails at once (the first
// one with a warning).
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/platform/IFtpClient.h"

typedef void CURL;

namespace grim {

class Settings;

class CurlFtpClient : public IFtpClient {
public:
    explicit CurlFtpClient(const Settings& iSettings);

    FtpResult ListNames(const std::string& iFolder) override;
    FtpResult MakeFolder(const std::string& iFolder) override;
    FtpResult FileSize(const std::string& iPath) override;
    FtpResult Store(const std::string& iPath, const std::string& iText) override;

private:
    // One request on iPath (escaped segment by segment) after iSetup set its method.
    FtpResult Perform(const std::string& iPath, const std::function<void(CURL*)>& iSetup) const;

    std::string mServer;
    std::string mUser;
    std::string mPassword;
    std::string mServerProblem;
    // Set by whichever upload worker asks first.
    mutable std::atomic<bool> mWarned{false};
};

}  // namespace grim
