/*
 * Checks that Share() logs the request with the picture's size in bytes, and that its optional
 * callback runs once, with false and a non-empty message, before Share() returns.
 */
#include "engine/platform/ShareDialog.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace grim {

TEST(ShareDialogTest, ARequestIsLogged) {
    LogCapture log;
    ShareDialog dialog;
    dialog.Share("Caption", "Look at my run", {1, 2, 3});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"Caption\", \"Look at my run\" with a picture of 3 bytes"));
    // Nothing was shared, and the caller hears so.
    int results = 0;
    dialog.Share("Caption", "Again", {1}, [&](bool iShared, const std::string& iMessage) {
        ++results;
        EXPECT_FALSE(iShared);
        EXPECT_FALSE(iMessage.empty());
    });
    EXPECT_EQ(results, 1);
}

}  // namespace grim
