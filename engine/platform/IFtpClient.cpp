#include "engine/platform/IFtpClient.h"

#include <algorithm>

namespace grim {

bool IFtpClient::IsSafePath(const std::string& iPath) {
    if (iPath.empty() || iPath[0] != '/') return false;
    for (unsigned char character : iPath) {
        // A line break would end the FTP command and start another one.
        if (character < 0x20 || character == 0x7F) return false;
    }
    size_t start = 0;
    while (start <= iPath.size()) {
        const size_t end = std::min(iPath.find('/', start), iPath.size());
        if (iPath.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace grim
