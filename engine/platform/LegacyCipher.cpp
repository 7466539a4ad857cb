#include "engine/platform/LegacyCipher.h"

#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextEncoding.h"

namespace grim {

namespace {
bool ParseHex(const std::string& iText, std::vector<uint8_t>& outBytes) {
    const auto digit = [](char iCharacter) -> int {
        if (iCharacter >= '0' && iCharacter <= '9') return iCharacter - '0';
        if (iCharacter >= 'a' && iCharacter <= 'f') return iCharacter - 'a' + 10;
        if (iCharacter >= 'A' && iCharacter <= 'F') return iCharacter - 'A' + 10;
        return -1;
    };
    outBytes.clear();
    if (iText.size() % 2 != 0) return false;
    for (size_t i = 0; i < iText.size(); i += 2) {
        const int high = digit(iText[i]);
        const int low = digit(iText[i + 1]);
        if (high < 0 || low < 0) return false;
        outBytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

void SetError(std::string* outError, const char* iMessage) {
    if (outError) *outError = iMessage;
}
}  // namespace

LegacyCipher::LegacyCipher(const std::string& iPassword, std::vector<uint8_t> iSalt) {
    if (!DeriveKey(iPassword, iSalt, KeyIterations, KeySize, mKey)) mKey.clear();
    OPENSSL_cleanse(iSalt.data(), iSalt.size());
}

std::optional<LegacyCipher> LegacyCipher::FromSettings(const Settings& iSettings) {
    const std::string& password = iSettings.Get(SettingKey::LegacyProfilePassword);
    const std::string& saltText = iSettings.Get(SettingKey::LegacyProfileSalt);
    if (password.empty() || saltText.empty()) {
        Log::Warning("LegacyCipher: legacyProfilePassword or legacyProfileSalt is empty; encrypted profile "
                     "files cannot be read");
        return std::nullopt;
    }
    std::vector<uint8_t> salt;
    if (!ParseHex(saltText, salt) || salt.size() != SaltSize) {
        Log::Warning("LegacyCipher: legacyProfileSalt is not 20 hex digits; encrypted profile files cannot be read");
        return std::nullopt;
    }
    return LegacyCipher(password, std::move(salt));
}

bool LegacyCipher::DeriveKey(const std::string& iPassword, const std::vector<uint8_t>& iSalt, int iIterations,
                             size_t iKeySize, std::vector<uint8_t>& outKey) {
    outKey.assign(iKeySize, 0);
    const int done = PKCS5_PBKDF2_HMAC(iPassword.data(), static_cast<int>(iPassword.size()), iSalt.data(),
                                       static_cast<int>(iSalt.size()), iIterations, EVP_sha1(),
                                       static_cast<int>(iKeySize), outKey.data());
    if (done != 1) outKey.clear();
    return done == 1;
}

bool LegacyCipher::Decrypt(const std::string& iBase64Text, std::string& outText, std::string* outError) const {
    outText.clear();
    if (mKey.size() != KeySize) {
        SetError(outError, "No key could be derived");
        return false;
    }
    std::vector<uint8_t> cipherText;
    if (!TextEncoding::Base64Decode(iBase64Text, cipherText)) {
        SetError(outError, "The text is not Base64");
        return false;
    }
    if (cipherText.empty() || cipherText.size() % 16 != 0) {
        SetError(outError, "The cipher text is not a whole number of blocks");
        return false;
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    std::vector<uint8_t> plain(cipherText.size() + 16);
    int length = 0;
    int finalLength = 0;
    const bool ok = context &&
                    EVP_DecryptInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, mKey.data(), nullptr) == 1 &&
                    EVP_DecryptUpdate(context.get(), plain.data(), &length, cipherText.data(),
                                      static_cast<int>(cipherText.size())) == 1 &&
                    EVP_DecryptFinal_ex(context.get(), plain.data() + length, &finalLength) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        SetError(outError, "The padding is invalid (wrong key or damaged text)");
        return false;
    }
    std::string text(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(length + finalLength));
    OPENSSL_cleanse(plain.data(), plain.size());
    // A wrong key passes the padding check about once in 256 tries; its output is not UTF-8.
    if (!TextEncoding::IsValidUtf8(text)) {
        SetError(outError, "The plaintext is not UTF-8 text");
        return false;
    }
    outText = std::move(text);
    return true;
}

}  // namespace grim
