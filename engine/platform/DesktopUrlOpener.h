// Opens web addresses with the desktop's opener program (xdg-open), started directly with the
// address as its one argument: no shell ever reads the address.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/platform/IUrlOpener.h"

namespace grim {

class DesktopUrlOpener : public IUrlOpener {
public:
    explicit DesktopUrlOpener(std::string iProgram = "xdg-open");
    ~DesktopUrlOpener() override;

    bool Open(const std::string& iAddress) override;

private:
    // Collects the openers that have finished, so none lingers as a zombie.
    void Reap();

    std::string mProgram;
    std::vector<pid_t> mChildren;
};

}  // namespace grim
