#include "engine/platform/LoggingUrlOpener.h"

#include "engine/core/Log.h"

namespace grim {

bool LoggingUrlOpener::Open(const std::string& iAddress) {
    if (!CheckBeforeOpening(iAddress)) return false;
    mOpened.push_back(iAddress);
    // The address is a setting, and setting values stay out of the log.
    Log::Info("UrlOpener: an outside address is not opened in a headless run");
    return true;
}

}  // namespace grim
