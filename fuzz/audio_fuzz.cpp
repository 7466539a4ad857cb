// Sound clips: every input is read both as a WAV and as an Ogg Vorbis file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClipReader.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    const std::vector<uint8_t> bytes(iData, iData + iSize);
    std::string error;
    grim::AudioClipReader::ReadWav(bytes, "fuzz", error);
    grim::AudioClipReader::ReadOgg(bytes, "fuzz", error);
    return 0;
}
