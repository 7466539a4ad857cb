// Opens an outside web address (the store page, the social page) for the player. Only http and
// https addresses without spaces or control characters are opened, and never through a shell.
#pragma once

#include <string>

namespace grim {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False (with a warning) when the address is empty or refused.
    virtual bool Open(const std::string& iAddress) = 0;

    static bool IsWebAddress(const std::string& iAddress);
    // IsWebAddress, with a warning for an empty or refused address (the address itself is not logged).
    static bool CheckBeforeOpening(const std::string& iAddress);
};

}  // namespace grim
