/*
 * Logs the caption, the message and the picture's size, then answers at once, so a caller's
 * callback runs before Share returns.
 */
#include "engine/platform/ShareDialog.h"

#include "engine/core/Log.h"

namespace grim {

void ShareDialog::Share(const std::string& iCaption, const std::string& iMessage, const std::vector<uint8_t>& iPng,
                        ResultCallback iOnResult) {
    Log::Info("ShareDialog: \"" + iCaption + "\", \"" + iMessage + "\" with a picture of " +
              std::to_string(iPng.size()) + " bytes (not shared)");
    if (iOnResult) iOnResult(false, "no share dialog on this platform");
}

}  // namespace grim
