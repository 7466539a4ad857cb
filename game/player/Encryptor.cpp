/*
 * Builds a cipher from the platform's settings at each call and decrypts with it; empty settings
 * stand in when there is no platform.
 */
#include "game/player/Encryptor.h"

#include "engine/core/Log.h"
#include "engine/platform/LegacyCipher.h"
#include "engine/platform/Platform.h"

namespace grim {

bool Encryptor::Decrypt(const std::string& iText, std::string& outText) const {
    // Cleared first, so the early return without a cipher leaves no earlier text.
    outText.clear();
    const Settings none;
    const std::optional<LegacyCipher> cipher = LegacyCipher::FromSettings(Platform::Exists() ? Platform::Current().settings() : none);
    if (!cipher) return false;
    std::string error;
    if (cipher->Decrypt(iText, outText, &error)) return true;
    Log::Error("Encryptor: unable to decrypt the profile: " + error);
    return false;
}

}  // namespace grim
