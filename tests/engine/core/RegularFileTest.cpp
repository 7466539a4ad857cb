/*
 * Checks reading and writing whole files against real files in a temporary folder, with failures
 * reported as false plus an error text. Reads take a byte limit and replace what the output held
 * before; creating a new file also tells through a flag whether the name was already taken. The
 * tests rely on POSIX pipes and on the devices /dev/zero and /dev/full, so they need a system that
 * has them.
 */
#include "engine/core/RegularFile.h"

#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/AllocationCounter.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

class RegularFileTest : public testing::Test {
protected:
    // The test library builds a new fixture for each test, so the folder is asked for once per
    // test, before its body runs.
    std::filesystem::path mFolder = test::MakeTempFolder("regular");
};

TEST_F(RegularFileTest, AFileWithinTheLimitIsReadWhole) {
    const auto path = mFolder / "a.bin";
    // The length is passed because the text holds a null byte; without it the string would end
    // after "one".
    const std::string content("one\0two", 7);
    std::ofstream(path, std::ios::binary) << content;
    std::string data;
    std::string error;
    // The limit equals the file's size of 7 bytes, so the limit itself is still allowed.
    ASSERT_TRUE(RegularFile::Read(path, 7, data, error)) << error;
    EXPECT_EQ(data, content);

    std::ofstream(mFolder / "empty");
    // The string still holds the 7 bytes read before, so an empty result shows that a read
    // replaces its output. A limit of 0 admits an empty file.
    ASSERT_TRUE(RegularFile::Read(mFolder / "empty", 0, data, error)) << error;
    EXPECT_TRUE(data.empty());
}

TEST_F(RegularFileTest, BytesAreReadWholeIntoOneBufferOfTheFilesSize) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{1} << 20}) {
        std::string content(size, '\0');
        // The second term keeps the pattern from repeating every 256 bytes, so a misplaced block
        // shows: byte 0 is 0, while byte 256 is (7936 + 1) & 0xFF = 1.
        for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
        const auto path = mFolder / "clip.ogg";
        std::ofstream(path, std::ios::binary) << content;
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string error;
        // Taken just before the read, so that building and writing the content don't count.
        const long before = test::AllocationCount();
        ASSERT_TRUE(RegularFile::Read(path, RegularFile::MaxAssetBytes, bytes, error)) << error;
        // A stream iterator would grow the buffer again and again, a byte at a time.
        EXPECT_LE(test::AllocationCount() - before, 1) << size;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content) << size;
    }
    std::vector<uint8_t> bytes{1};
    std::string error;
    // A failed read clears the buffer too: the byte put in beforehand must be gone.
    EXPECT_FALSE(RegularFile::Read(mFolder / "missing", 100, bytes, error));
    EXPECT_TRUE(bytes.empty());
}

// Each of these once hung the game (a pipe), exhausted its memory (an endless device, a huge file)
// or read as an empty file (a folder).
TEST_F(RegularFileTest, WhatIsNotARegularFileOfBoundedSizeIsRefusedWithItsPath) {
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open would never return.
    ASSERT_EQ(::mkfifo((mFolder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", mFolder / "zero");
    std::filesystem::create_directory(mFolder / "folder");
    // One byte above the limit of 4096 used below.
    std::ofstream(mFolder / "large") << std::string(4097, 'x');
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"pipe", "is not a regular file"}, Case{"zero", "is not a regular file"},
                          Case{"folder", "is not a regular file"}, Case{"large", "more than the limit of 4096"},
                          Case{"missing", "Unable to open"}}) {
        const auto path = mFolder / c.name;
        // Filled beforehand, so that the check for an empty string proves the refusal cleared it.
        std::string data = "old";
        std::string error;
        EXPECT_FALSE(RegularFile::Read(path, 4096, data, error)) << c.name;
        EXPECT_TRUE(data.empty()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(RegularFileTest, WritesReplaceTheFileAndAFullDeviceIsAFailure) {
    const auto path = mFolder / "b.txt";
    std::string error;
    ASSERT_TRUE(RegularFile::Write(path, "long content", 12, true, error)) << error;
    // The new text is shorter than the old, so a write that didn't cut the file would leave
    // "shortcontent".
    ASSERT_TRUE(RegularFile::Write(path, "short", 5, false, error)) << error;
    std::string data;
    ASSERT_TRUE(RegularFile::Read(path, 100, data, error));
    EXPECT_EQ(data, "short");

    const std::string picture(70000, 'p');
    // The device can be opened, but writing to it fails for lack of space, so the error must name
    // the write and not the opening.
    EXPECT_FALSE(RegularFile::Write("/dev/full", picture.data(), picture.size(), false, error));
    EXPECT_NE(error.find("Unable to write /dev/full"), std::string::npos) << error;
    EXPECT_FALSE(RegularFile::Write(mFolder / "no-folder" / "c.txt", "x", 1, false, error));
    EXPECT_NE(error.find("Unable to open"), std::string::npos) << error;
}

// A new file is created only where nothing stands: a link, even a dangling one, is never followed.
TEST_F(RegularFileTest, ANewFileIsCreatedOnlyWhereNothingStandsAndNeverThroughALink) {
    const auto outside = mFolder / "outside.txt";
    {
        std::ofstream(outside) << "kept";
    }
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> place;
    };
    const Case cases[] = {
        {"a file", [](const auto& iPath) { std::ofstream(iPath) << "old"; }},
        {"a folder", [](const auto& iPath) { std::filesystem::create_directory(iPath); }},
        {"a link to a file", [&outside](const auto& iPath) { std::filesystem::create_symlink(outside, iPath); }},
        {"a dangling link", [this](const auto& iPath) { std::filesystem::create_symlink(mFolder / "nowhere", iPath); }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a name of its own, taken-0 to taken-3, because what the earlier cases
        // placed still stands.
        const auto path = mFolder / ("taken-" + std::to_string(number++));
        c.place(path);
        std::string error;
        // Starts as the opposite of the expected result, as it does for the fresh file below, so
        // the call itself must set it.
        bool taken = false;
        EXPECT_FALSE(RegularFile::WriteNew(path, "new", 3, true, error, taken));
        EXPECT_TRUE(taken);
        EXPECT_NE(error.find("Unable to create " + path.string()), std::string::npos) << error;
        std::string data;
        ASSERT_TRUE(RegularFile::Read(outside, 100, data, error));
        EXPECT_EQ(data, "kept");
        // Had the dangling link been followed, the write would have created its target.
        EXPECT_FALSE(std::filesystem::exists(mFolder / "nowhere"));
    }
    const auto fresh = mFolder / "fresh.txt";
    std::string error;
    bool taken = true;
    ASSERT_TRUE(RegularFile::WriteNew(fresh, "new", 3, true, error, taken)) << error;
    EXPECT_FALSE(taken);
    std::string data;
    ASSERT_TRUE(RegularFile::Read(fresh, 100, data, error));
    EXPECT_EQ(data, "new");
    EXPECT_FALSE(RegularFile::WriteNew(mFolder / "no-folder" / "c.txt", "x", 1, false, error, taken));
    EXPECT_FALSE(taken) << "a missing folder is no taken name";
}

}  // namespace
}  // namespace grim
