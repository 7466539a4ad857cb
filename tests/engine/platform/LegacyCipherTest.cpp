/*
 * Proves that text in the old encrypted format still decrypts and that bad input is refused. A
 * local helper encrypts with OpenSSL directly, so the cipher is checked against an independent
 * writer and not against itself. The tests share one password and salt, which go in either through
 * the constructor or through the settings, where the salt is written as hex digits.
 */
#include "engine/platform/LegacyCipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextEncoding.h"

namespace grim {

namespace {
const std::string Password = "Pa55wd!";
const std::vector<uint8_t> Salt = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87, 0x98, 0xA9};

// What an old build wrote: the key from PBKDF2, AES-256-ECB with PKCS7 padding, then Base64.
std::string EncryptLikeAnOldBuild(const std::string& iPlain, const std::string& iPassword,
                                  const std::vector<uint8_t>& iSalt) {
    unsigned char key[32];
    // Two rounds and a 32-byte key must match what the cipher uses, or nothing decrypts. EXPECT is
    // used because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(iPassword.data(), static_cast<int>(iPassword.size()), iSalt.data(),
                                static_cast<int>(iSalt.size()), 2, EVP_sha1(), 32, key),
              1);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes, so 32 spare bytes are enough: 16 bytes of text become 32 bytes
    // of output, 37 become 48.
    std::vector<uint8_t> out(iPlain.size() + 32);
    int length = 0;
    int finalLength = 0;
    EVP_EncryptInit_ex(context, EVP_aes_256_ecb(), nullptr, key, nullptr);
    EVP_EncryptUpdate(context, out.data(), &length, reinterpret_cast<const unsigned char*>(iPlain.data()),
                      static_cast<int>(iPlain.size()));
    EVP_EncryptFinal_ex(context, out.data() + length, &finalLength);
    EVP_CIPHER_CTX_free(context);
    out.resize(static_cast<size_t>(length + finalLength));
    return TextEncoding::Base64Encode(out);
}

// Two lowercase digits per byte, high half first: 0x0C gives "0c", so a leading zero is kept.
std::string Hex(const std::vector<uint8_t>& iBytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : iBytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}
}  // namespace

TEST(LegacyCipherTest, KeyDerivationIsPbkdf2WithHmacSha1) {
    // The published test vector for "password" / "salt" with 2 iterations.
    std::vector<uint8_t> key;
    ASSERT_TRUE(LegacyCipher::DeriveKey("password", {'s', 'a', 'l', 't'}, 2, 20, key));
    EXPECT_EQ(Hex(key), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
}

TEST(LegacyCipherTest, TextEncryptedByAnOldBuildDecryptsBack) {
    const std::string plain = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<PlayerProfile>caf\xC3\xA9</PlayerProfile>";
    const LegacyCipher cipher(Password, Salt);
    std::string text;
    ASSERT_TRUE(cipher.Decrypt(EncryptLikeAnOldBuild(plain, Password, Salt), text));
    EXPECT_EQ(text, plain);
    // A whole block of padding (plaintext of exactly 16 bytes).
    ASSERT_TRUE(cipher.Decrypt(EncryptLikeAnOldBuild("0123456789abcdef", Password, Salt), text));
    EXPECT_EQ(text, "0123456789abcdef");
}

TEST(LegacyCipherTest, WrongKeyOrDamagedTextReportsFailure) {
    const std::string plain = "<?xml version=\"1.0\"?><PlayerProfile/>";
    const std::string encrypted = EncryptLikeAnOldBuild(plain, Password, Salt);
    std::vector<uint8_t> damaged;
    ASSERT_TRUE(TextEncoding::Base64Decode(encrypted, damaged));
    // The 37 characters encrypt to 48 bytes; one byte less leaves 47, which is not a multiple of
    // the 16-byte block.
    damaged.pop_back();
    struct Case {
        const char* name;
        LegacyCipher cipher;
        std::string text;
    };
    // Random bytes pass a PKCS7 check about once in 256, so a wrong key need not spoil the
    // padding. The inputs are fixed and the result repeatable, but a changed password, salt or
    // text could hit that chance.
    const Case cases[] = {
        {"wrong password", LegacyCipher("Pa55wd?", Salt), encrypted},
        {"wrong salt", LegacyCipher(Password, std::vector<uint8_t>(10, 0)), encrypted},
        {"not Base64", LegacyCipher(Password, Salt), "<PlayerProfile/>"},
        {"not whole blocks", LegacyCipher(Password, Salt), TextEncoding::Base64Encode(damaged)},
        {"empty", LegacyCipher(Password, Salt), ""},
    };
    for (const Case& c : cases) {
        // Starts non-empty to prove that a failed call clears the output.
        std::string text = "stale";
        std::string error;
        EXPECT_FALSE(c.cipher.Decrypt(c.text, text, &error)) << c.name;
        EXPECT_TRUE(text.empty()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(LegacyCipherTest, ComesFromTheSettingsOrIsOffWithAWarning) {
    Settings settings;
    settings.Set(SettingKey::LegacyProfilePassword, Password);
    settings.Set(SettingKey::LegacyProfileSalt, Hex(Salt));
    std::optional<LegacyCipher> cipher = LegacyCipher::FromSettings(settings);
    ASSERT_TRUE(cipher.has_value());
    std::string text;
    EXPECT_TRUE(cipher->Decrypt(EncryptLikeAnOldBuild("<a/>", Password, Salt), text));
    EXPECT_EQ(text, "<a/>");

    // The valid salt is ten bytes, twenty digits. Here eight bytes, eleven bytes and twenty
    // characters that begin with non-hex letters each turn the cipher off with one warning.
    for (const char* salt : {"", "1021324354657687", "102132435465768798a9ff", "zz21324354657687989a"}) {
        LogCapture log;
        settings.Set(SettingKey::LegacyProfileSalt, salt);
        EXPECT_FALSE(LegacyCipher::FromSettings(settings).has_value()) << salt;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // The warning must not carry the password into the log.
        for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find(Password), std::string::npos);
    }
    settings.Set(SettingKey::LegacyProfileSalt, Hex(Salt));
    settings.Set(SettingKey::LegacyProfilePassword, "");
    EXPECT_FALSE(LegacyCipher::FromSettings(settings).has_value());
}

}  // namespace grim
