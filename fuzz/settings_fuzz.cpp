// The data folder's settings.json and prefs.json, each read from the same input.
#include <cstdint>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    grim::Settings settings;
    settings.Load(grim::FuzzSetup::WriteFile("settings.json", iData, iSize));
    grim::Preferences preferences(grim::FuzzSetup::WriteFile("prefs.json", iData, iSize));
    preferences.GetInt("SkipTutorial");
    return 0;
}
