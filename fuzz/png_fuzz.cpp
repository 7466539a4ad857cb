// Pictures decoded from PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    std::string error;
    // A decoded picture and a refusal both pass, so neither the result nor the error text is
    // looked at.
    grim::Texture::DecodePng(std::vector<uint8_t>(iData, iData + iSize), error);
    return 0;
}
