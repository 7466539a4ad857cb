// The headless stand-in for the desktop's opener: it checks the address as the desktop one does,
// keeps it for tests and logs that it was asked (never the address itself).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"

namespace grim {

class LoggingUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& iAddress) override;

    // Every address opened, in order (for tests and the run report).
    const std::vector<std::string>& opened() const { return mOpened; }

private:
    std::vector<std::string> mOpened;
};

}  // namespace grim
