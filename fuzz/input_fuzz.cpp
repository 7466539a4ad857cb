// Input files replayed with --input.
#include <cstdint>
#include <string>

#include "engine/input/InputScript.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    grim::InputScript script;
    std::string error;
    // The text is built with its length, so a zero byte does not cut it short. Refusing a
    // malformed script is a valid outcome.
    grim::InputScript::Parse(std::string(reinterpret_cast<const char*>(iData), iSize), script, error);
    return 0;
}
