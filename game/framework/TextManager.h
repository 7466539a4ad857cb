// The game's texts in the device's language, read from the localization table at start-up. Every
// screen asks it for texts by key.
#pragma once

#include <string>

namespace grim {

class TextManager {
public:
    static void Initialize();
    // The text for the key; a key the table lacks gives the key itself.
    static std::string GetText(const std::string& iKey);
};

}  // namespace grim
