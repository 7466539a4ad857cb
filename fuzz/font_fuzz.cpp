// Font files: loading, metrics, kerning and drawing a few glyphs into the atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Font.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    std::string error;
    std::shared_ptr<grim::Font> font = grim::Font::FromTtf(std::vector<uint8_t>(iData, iData + iSize), error);
    // Refused data ends the run here; only a font that loaded is measured and drawn.
    if (!font) return 0;
    font->SetRasterSize(48);
    uint32_t previous = 0;
    for (uint32_t codepoint : {0x41u, 0x57u, 0x67u, 0x20u, 0x416u, 0xFFFDu}) {
        font->Glyph(codepoint);
        font->Metrics(codepoint, 32.0f);
        // Each codepoint is kerned against the one before it: 0 with 0x41, then 0x41 with 0x57, up
        // to 0x416 with 0xFFFD.
        font->Kerning(previous, codepoint, 32.0f);
        previous = codepoint;
    }
    return 0;
}
