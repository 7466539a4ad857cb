// The outcome of one FTP request: whether it succeeded and the server's last reply code (550 for
// a file that is not there), with libcurl's reason on failure.
#pragma once

#include <string>

namespace grim {

struct FtpResult {
    bool ok = false;
    long code = 0;
    std::string error;
};

}  // namespace grim
