// The device's share dialog (a picture and a text handed to another app). This stand-in shows
// nothing and logs the request; a platform with a real dialog overrides Share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grim {

class ShareDialog {
public:
    virtual ~ShareDialog() = default;
    virtual void Share(const std::string& iCaption, const std::string& iMessage, const std::vector<uint8_t>& iPng);
};

}  // namespace grim
