/*
 * Follows a shared picture from the texture through a PNG in the data folder to the platform's
 * share dialog. A recording dialog is put into the platform in place of a device's own, and the
 * tests read back what it received. Sharing depends on the file being written first: if that
 * fails, the dialog is not called.
 */
#include "game/player/services/NativeSharingManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareDialog.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// The dialog as a device with one would answer.
class RecordingShareDialog : public ShareDialog {
public:
    void Share(const std::string& iCaption, const std::string& iMessage, const std::vector<uint8_t>& iPng,
               ResultCallback iOnResult) override {
        caption = iCaption;
        message = iMessage;
        png = iPng;
        // Answers before Share returns, so the test can look for the logged result right after the
        // call.
        if (iOnResult) iOnResult(true, "sent to Messages");
    }
    std::string caption;
    std::string message;
    std::vector<uint8_t> png;
};

class NativeSharingManagerTest : public testing::Test {
protected:
    NativeSharingManagerTest() {
        DataFolder::SetRoot(test::MakeTempFolder("share"));
        Platform::Parts parts;
        auto dialog = std::make_unique<RecordingShareDialog>();
        // The pointer is taken before the move; the platform then owns the dialog, and mDialog is
        // valid as long as mPlatform lives.
        mDialog = dialog.get();
        parts.share = std::move(dialog);
        mPlatform = std::make_unique<Platform>(mTime, true, std::move(parts));
    }

    Engine mEngine;
    Time mTime;
    RecordingShareDialog* mDialog = nullptr;
    // Declared last so that it is destroyed first, before the clock it was built with.
    std::unique_ptr<Platform> mPlatform;
};

TEST_F(NativeSharingManagerTest, ThePictureIsKeptAsScreenPngAndHandedToTheDialogWithItsTexts) {
    Texture picture(3, 2);
    // One red pixel in an otherwise untouched picture shows a row flip: it would move from (1, 1)
    // to (1, 0).
    picture.SetPixel(1, 1, Color(1.0f, 0.0f, 0.0f, 1.0f));
    LogCapture log;
    NativeSharingManager::Share("My run", "Beat this", picture);
    EXPECT_EQ(mDialog->caption, "My run");
    EXPECT_EQ(mDialog->message, "Beat this");
    std::vector<uint8_t> stored;
    ASSERT_TRUE(Files::ReadBytes(DataFolder::Path("screen.png"), stored));
    // The dialog must get the very bytes that were stored, not a second encoding that might
    // differ.
    EXPECT_EQ(stored, mDialog->png);
    std::string error;
    const std::shared_ptr<Texture> decoded = Texture::DecodePng(stored, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->pixels(), picture.pixels());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "NativeSharingManager: share result True sent to Messages"));
}

TEST_F(NativeSharingManagerTest, APictureThatCannotBeWrittenIsNotShared) {
    // The file's place is taken by a folder.
    ASSERT_TRUE(Files::MakeFolder(DataFolder::Path("screen.png") / "inside"));
    LogCapture log;
    NativeSharingManager::Share("My run", "Beat this", Texture(2, 2));
    // The bytes stay empty because the recording dialog was never reached.
    EXPECT_TRUE(mDialog->png.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace grim
