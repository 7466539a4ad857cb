#include "engine/core/RegularFile.h"

#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

class RegularFileTest : public testing::Test {
protected:
    std::filesystem::path mFolder = test::MakeTempFolder("regular");
};

TEST_F(RegularFileTest, AFileWithinTheLimitIsReadWhole) {
    const auto path = mFolder / "a.bin";
    const std::string content("one\0two", 7);
    std::ofstream(path, std::ios::binary) << content;
    std::string data;
    std::string error;
    ASSERT_TRUE(RegularFile::Read(path, 7, data, error)) << error;
    EXPECT_EQ(data, content);

    std::ofstream(mFolder / "empty");
    ASSERT_TRUE(RegularFile::Read(mFolder / "empty", 0, data, error)) << error;
    EXPECT_TRUE(data.empty());
}

// Each of these once hung the game (a pipe), exhausted its memory (an endless device, a huge file)
// or read as an empty file (a folder).
TEST_F(RegularFileTest, WhatIsNotARegularFileOfBoundedSizeIsRefusedWithItsPath) {
    ASSERT_EQ(::mkfifo((mFolder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", mFolder / "zero");
    std::filesystem::create_directory(mFolder / "folder");
    std::ofstream(mFolder / "large") << std::string(4097, 'x');
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"pipe", "is not a regular file"}, Case{"zero", "is not a regular file"},
                          Case{"folder", "is not a regular file"}, Case{"large", "more than the limit of 4096"},
                          Case{"missing", "Unable to open"}}) {
        const auto path = mFolder / c.name;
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
    ASSERT_TRUE(RegularFile::Write(path, "short", 5, false, error)) << error;
    std::string data;
    ASSERT_TRUE(RegularFile::Read(path, 100, data, error));
    EXPECT_EQ(data, "short");

    const std::string picture(70000, 'p');
    EXPECT_FALSE(RegularFile::Write("/dev/full", picture.data(), picture.size(), false, error));
    EXPECT_NE(error.find("Unable to write /dev/full"), std::string::npos) << error;
    EXPECT_FALSE(RegularFile::Write(mFolder / "no-folder" / "c.txt", "x", 1, false, error));
    EXPECT_NE(error.find("Unable to open"), std::string::npos) << error;
}

}  // namespace
}  // namespace grim
