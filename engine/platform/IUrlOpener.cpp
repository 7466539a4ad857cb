#include "engine/platform/IUrlOpener.h"

#include <strings.h>

#include "engine/core/Log.h"

namespace grim {

bool IUrlOpener::IsWebAddress(const std::string& iAddress) {
    const bool http = strncasecmp(iAddress.c_str(), "http://", 7) == 0 && iAddress.size() > 7;
    const bool https = strncasecmp(iAddress.c_str(), "https://", 8) == 0 && iAddress.size() > 8;
    if (!http && !https) return false;
    for (unsigned char character : iAddress) {
        if (character <= ' ' || character == 0x7F) return false;
    }
    return true;
}

bool IUrlOpener::CheckBeforeOpening(const std::string& iAddress) {
    if (iAddress.empty()) {
        Log::Warning("UrlOpener: no address to open (the setting is empty)");
        return false;
    }
    if (!IsWebAddress(iAddress)) {
        Log::Warning("UrlOpener: refused to open an address that is not a plain http or https address");
        return false;
    }
    return true;
}

}  // namespace grim
