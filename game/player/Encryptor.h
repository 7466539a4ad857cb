// Reads the encrypted text of old profile files with the password and salt of the settings
// (legacyProfilePassword, legacyProfileSalt). Old files are only read: nothing is written encrypted.
#pragma once

#include <string>

namespace grim {

class Encryptor {
public:
    // True with the UTF-8 plaintext; false with no text, the reason logged, when the settings hold no
    // password and salt (or there is no platform) or the text is not Base64 cipher text of that key.
    bool Decrypt(const std::string& iText, std::string& outText) const;
};

}  // namespace grim
