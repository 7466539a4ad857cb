// Comma-separated tables (the localization table).
#include <cstdint>
#include <string>

#include "engine/platform/CsvReader.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    // The comma expression ties the call to a static's initializer, so the log is quieted once, on
    // the first input.
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    grim::CsvReader::Parse(std::string(reinterpret_cast<const char*>(iData), iSize));
    return 0;
}
