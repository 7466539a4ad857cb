/*
 * Encodes the texture as PNG, writes it to the data folder and then passes the same bytes to the
 * platform's share dialog, so a failed write ends the call before any dialog opens.
 */
#include "game/player/services/NativeSharingManager.h"

#include <vector>

#include "engine/assets/PngEncoder.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareDialog.h"

namespace grim {

void NativeSharingManager::Share(const std::string& iCaption, const std::string& iMessage, const Texture& iTexture) {
    const std::vector<uint8_t> png = PngEncoder::Encode(iTexture.width(), iTexture.height(), iTexture.pixels(), false);
    if (const FileResult written = Files::WriteBytesAtomically(DataFolder::Path(ScreenFileName), png); !written) {
        Log::Error("NativeSharingManager: Unable to write " + std::string(ScreenFileName) + ": " + written.message);
        return;
    }
    // Without a platform the file has still been written, but there is no dialog to open.
    if (!Platform::Exists()) return;
    // The lambda captures nothing, so it does not depend on the texture or the strings still
    // existing when the answer comes.
    Platform::Current().share().Share(iCaption, iMessage, png, [](bool iShared, const std::string& iResultMessage) {
        Log::Info(std::string("NativeSharingManager: share result ") + (iShared ? "True" : "False") + " " + iResultMessage);
    });
}

}  // namespace grim
