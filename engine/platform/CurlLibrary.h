// libcurl's process-wide set-up, done once before the first request of any client (HTTP or FTP),
// on the calling thread, as libcurl requires.
#pragma once

namespace grim {

class CurlLibrary {
public:
    static void EnsureInitialized();
};

}  // namespace grim
