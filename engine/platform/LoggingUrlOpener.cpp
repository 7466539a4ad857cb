#include "engine/platform/LoggingUrlOpener.h"

#include "engine/core/Log.h"

namespace grim {

bool LoggingUrlOpener::Open(const std::string& iAddress) {
    if (!CheckBeforeOpening(iAddress)) return false;
    mOpened.push_back(iAddress);
    Log::Info("UrlOpener: would open " + iAddress);
    return true;
}

}  // namespace grim
