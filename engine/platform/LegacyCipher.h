// Reads the encrypted text of old profile files: Base64 of AES-256 in ECB mode with PKCS7 padding,
// the key derived by PBKDF2 with HMAC-SHA1 (2 iterations) from a password and a 10-byte salt that
// are settings. Only decryption exists: old files are read, never written. Password, salt and key
// are never logged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace grim {

class Settings;

class LegacyCipher {
public:
    static constexpr int KeyIterations = 2;
    static constexpr size_t KeySize = 32;
    static constexpr size_t SaltSize = 10;

    LegacyCipher(const std::string& iPassword, std::vector<uint8_t> iSalt);

    // From legacyProfilePassword and legacyProfileSalt (20 hex digits). Empty or malformed values
    // log a warning naming the key (never the value) and give none: old files then read as unreadable.
    static std::optional<LegacyCipher> FromSettings(const Settings& iSettings);

    // PBKDF2-HMAC-SHA1 over the password's UTF-8 bytes; false when the library refuses.
    static bool DeriveKey(const std::string& iPassword, const std::vector<uint8_t>& iSalt, int iIterations,
                          size_t iKeySize, std::vector<uint8_t>& outKey);

    // The UTF-8 plaintext of iBase64Text. False, with no text and the reason in outError, when the text
    // is not Base64, not whole blocks, badly padded (a wrong key) or not UTF-8.
    bool Decrypt(const std::string& iBase64Text, std::string& outText, std::string* outError = nullptr) const;

private:
    std::vector<uint8_t> mKey;
};

}  // namespace grim
