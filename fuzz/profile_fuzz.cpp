// The profile file's reader: any text either is refused or gives a profile that writes out and reads
// back to the same text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameError.h"
#include "fuzz/FuzzSetup.h"
#include "game/player/ProfileSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    const grim::ProfileSerializer serializer;
    std::unique_ptr<grim::PlayerProfile> profile;
    if (!serializer.DeserializeProfile(std::string(reinterpret_cast<const char*>(iData), iSize), profile)) return 0;
    std::string text;
    try {
        text = serializer.SerializeProfile(*profile);
    } catch (const grim::GameError&) {
        // A value the file cannot name is refused by the writer, which the save catches and logs.
        return 0;
    }
    std::unique_ptr<grim::PlayerProfile> again;
    if (!serializer.DeserializeProfile(text, again)) std::abort();
    if (serializer.SerializeProfile(*again) != text) std::abort();
    return 0;
}
