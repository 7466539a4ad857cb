// The device's share dialog (a picture and a text handed to another app). This stand-in shows
// nothing, logs the request and reports it as not shared; a platform with a real dialog overrides
// Share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grim {

class ShareDialog {
public:
    virtual ~ShareDialog() = default;
    // Told whether the picture was shared, with the dialog's message.
    using ResultCallback = std::function<void(bool, const std::string&)>;

    virtual void Share(const std::string& iCaption, const std::string& iMessage, const std::vector<uint8_t>& iPng,
                       ResultCallback iOnResult = {});
};

}  // namespace grim
