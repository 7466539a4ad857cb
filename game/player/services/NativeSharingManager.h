// Shares a picture of the game with a caption and a message through the device's share dialog: the
// picture is kept as "screen.png" in the data folder and handed over. Nothing in the game calls it
// yet; it is reached statically.
#pragma once

#include <string>

namespace grim {

class Texture;

class NativeSharingManager {
public:
    static constexpr const char* ScreenFileName = "screen.png";

    // A picture that cannot be written is logged and not shared; the dialog's answer is logged.
    static void Share(const std::string& iCaption, const std::string& iMessage, const Texture& iTexture);
};

}  // namespace grim
