/*
 * Checks the file helpers and the choice of data folder on a real file system, inside temporary
 * folders. Failures come back as a result that converts to false and carries a message, so the
 * tests check return values instead of catching exceptions. The atomic writes are checked from
 * outside, by reading the target back and counting what is left in its folder. The data folder
 * tests work on a root shared by the whole process and on environment variables.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "tests/support/TestEnvironment.h"

namespace grim {

class FilesTest : public ::testing::Test {
protected:
    // Made anew for each test, so the entry counts below see only what that test wrote.
    std::filesystem::path mFolder = test::MakeTempFolder("files");
};

TEST_F(FilesTest, TextIsWrittenWithoutByteOrderMarkAndReadWithoutOne) {
    const auto path = mFolder / "a.txt";
    ASSERT_TRUE(Files::WriteText(path, "h\xC3\xA9llo"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Files::ReadBytes(path, bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'h', 0xC3, 0xA9, 'l', 'l', 'o'}));

    // Reading as text drops the three bytes of a UTF-8 byte-order mark; ReadBytes, used above,
    // would show them.
    ASSERT_TRUE(Files::WriteBytes(path, {0xEF, 0xBB, 0xBF, '<', 'x'}));
    std::string text;
    ASSERT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "<x");
}

TEST_F(FilesTest, ErrorsComeBackWithTheirPath) {
    std::string text = "old";
    const FileResult missing = Files::ReadText(mFolder / "missing.txt", text);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message.find("missing.txt"), std::string::npos);
    // A failed read empties the output, so a caller cannot mistake old text for the file's
    // content.
    EXPECT_TRUE(text.empty());

    // Writing does not create missing parent folders; that is left to MakeFolder.
    EXPECT_FALSE(Files::WriteText(mFolder / "no-folder" / "a.txt", "x"));
    EXPECT_FALSE(Files::Rename(mFolder / "missing.txt", mFolder / "b.txt"));
}

TEST_F(FilesTest, RenameReplacesTheTargetAndDeleteToleratesMissingFiles) {
    ASSERT_TRUE(Files::WriteText(mFolder / "a", "first"));
    ASSERT_TRUE(Files::WriteText(mFolder / "b", "second"));
    ASSERT_TRUE(Files::Rename(mFolder / "a", mFolder / "b"));
    std::string text;
    ASSERT_TRUE(Files::ReadText(mFolder / "b", text));
    EXPECT_EQ(text, "first");
    EXPECT_FALSE(Files::Exists(mFolder / "a"));

    EXPECT_TRUE(Files::Delete(mFolder / "b"));
    EXPECT_FALSE(Files::Exists(mFolder / "b"));
    // Deleting a file that is already gone counts as success, so callers need not check first.
    EXPECT_TRUE(Files::Delete(mFolder / "b"));
}

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    const auto path = mFolder / "slot";
    ASSERT_TRUE(Files::WriteBytesAtomically(path, {1, 2, 3}));
    // The second write finds the target in place and must replace its three bytes as a whole.
    ASSERT_TRUE(Files::WriteTextAtomically(path, "new"));
    std::string text;
    ASSERT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "new");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mFolder)) ++entries;
    EXPECT_EQ(entries, 1);
}

// The temporary file once had one fixed name, opened through whatever stood there.
TEST_F(FilesTest, AtomicWriteNeverWritesThroughALinkStandingInTheFolder) {
    const auto outside = test::MakeTempFolder("outside") / "victim";
    ASSERT_TRUE(Files::WriteText(outside, "kept"));
    const auto path = mFolder / "slot";
    // Sets up two obstacles: a link at the plain temporary name that leads to a file elsewhere,
    // and a folder whose name has the shape of a generated one.
    std::filesystem::create_symlink(outside, mFolder / "slot.tmp");
    std::filesystem::create_directory(mFolder / "slot.tmp-aaaaaaaa");
    // The first pass creates the slot and the second replaces it, so both ways are tried beside
    // the link.
    for (const std::string& text : {std::string("first"), std::string("second")}) {
        ASSERT_TRUE(Files::WriteTextAtomically(path, text));
        std::string read;
        ASSERT_TRUE(Files::ReadText(path, read));
        EXPECT_EQ(read, text);
    }
    std::string read;
    ASSERT_TRUE(Files::ReadText(outside, read));
    EXPECT_EQ(read, "kept");
    // The link must still be there and its target unchanged, while the slot itself is a regular
    // file and not a link that was moved into place.
    EXPECT_TRUE(std::filesystem::is_symlink(mFolder / "slot.tmp"));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mFolder)) ++entries;
    EXPECT_EQ(entries, 3) << "the slot, the link and the folder; no temporary file left";
}

TEST_F(FilesTest, TemporaryFilesAreNewFilesBesideTheTargetNamedAfterIt) {
    std::filesystem::path first;
    std::filesystem::path second;
    ASSERT_TRUE(Files::WriteTemporaryText(mFolder / "PlayerProfile.qvs", "one", first));
    ASSERT_TRUE(Files::WriteTemporaryText(mFolder / "PlayerProfile.qvs", "two", second));
    EXPECT_NE(first, second);
    for (const auto& [file, text] : {std::pair{first, "one"}, std::pair{second, "two"}}) {
        EXPECT_EQ(file.parent_path(), mFolder);
        // A search with rfind limited to position 0 is a test for "starts with".
        EXPECT_EQ(file.filename().string().rfind(Files::TemporaryNamePrefix(mFolder / "PlayerProfile.qvs") + "-", 0), 0u) << file;
        // The name is the target's name, ".tmp-" and 8 more characters: 22 + 8 = 30 here. Both
        // files exist at once, so the second call had to find a different name.
        EXPECT_EQ(file.filename().string().size(), std::string("PlayerProfile.qvs.tmp-").size() + 8) << file;
        std::string read;
        ASSERT_TRUE(Files::ReadText(file, read));
        EXPECT_EQ(read, text);
    }
    std::filesystem::path none;
    EXPECT_FALSE(Files::WriteTemporaryText(mFolder / "missing" / "slot", "x", none));
}

TEST_F(FilesTest, AtomicWriteIntoAMissingFolderFailsAndKeepsNothing) {
    EXPECT_FALSE(Files::WriteTextAtomically(mFolder / "none" / "slot", "x"));
    // The failed write must not create the parent folder as a side effect.
    EXPECT_FALSE(Files::Exists(mFolder / "none"));
}

TEST_F(FilesTest, MakeFolderCreatesParents) {
    ASSERT_TRUE(Files::MakeFolder(mFolder / "a" / "b"));
    EXPECT_TRUE(std::filesystem::is_directory(mFolder / "a" / "b"));
    EXPECT_TRUE(Files::MakeFolder(mFolder / "a" / "b"));
    ASSERT_TRUE(Files::WriteText(mFolder / "file", "x"));
    // A regular file stands where a parent folder is needed, so this must fail, while asking for
    // an existing folder succeeds.
    EXPECT_FALSE(Files::MakeFolder(mFolder / "file" / "sub"));
}

TEST(DataFolderTest, RootIsCreatedOnFirstUse) {
    const auto root = test::MakeTempFolder("data") / "nested" / "grimstride2";
    // Setting the root only records it. The first call to Path creates the folder, along with the
    // missing "nested" above it.
    DataFolder::SetRoot(root);
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_EQ(DataFolder::Path("prefs.json"), root / "prefs.json");
    EXPECT_TRUE(std::filesystem::is_directory(root));
}

TEST(DataFolderTest, DefaultRootFollowsXdgThenHome) {
    const auto base = test::MakeTempFolder("xdg");
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
    // XDG_DATA_HOME is used directly when set; otherwise the root lies under .local/share in HOME,
    // as the XDG convention has it.
    EXPECT_EQ(DataFolder::DefaultRoot(), base / "grimstride2");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", base.c_str(), 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), base / ".local" / "share" / "grimstride2");
}

}  // namespace grim
