// The pack's binary mesh files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/assets/MeshFile.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    std::string error;
    // The reader gets a vector of exactly iSize bytes, empty for an empty input. Its result is
    // dropped, as a refusal is fine.
    grim::MeshFile::Read(std::vector<uint8_t>(iData, iData + iSize), error);
    return 0;
}
