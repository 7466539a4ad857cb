#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#include "engine/assets/Texture.h"
#include "engine/core/RegularFile.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

TEST(ScreenshotTest, TheFrameIsWrittenOpaqueWithItsBottomRowAtTheBottom) {
    // Three columns by two rows as GL reads them: the first row is the bottom one.
    const std::vector<uint8_t> frame = {255, 0, 0, 0,    0, 255, 0, 10,  0, 0, 255, 20,
                                        9,   8, 7, 30,   6, 5,   4, 40,  3, 2, 1,   50};
    const std::string path = (test::MakeTempFolder("shot") / "frame.png").string();
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(path, 3, 2, frame, error)) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(RegularFile::Read(path, 1000, bytes, error)) << error;
    std::shared_ptr<Texture> picture = Texture::DecodePng(bytes, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width(), 3);
    ASSERT_EQ(picture->height(), 2);
    // Textures keep their rows bottom-up too, so the bytes match with the alpha made full.
    std::vector<uint8_t> expected = frame;
    for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
    EXPECT_EQ(picture->pixels(), expected);
}

TEST(ScreenshotTest, AnUnwritablePathOrAWrongSizeFails) {
    const std::filesystem::path folder = test::MakeTempFolder("shot");
    const std::vector<uint8_t> frame(4 * 4 * 4, 128);
    std::string error;
    EXPECT_FALSE(Screenshot::WritePng((folder / "missing" / "frame.png").string(), 4, 4, frame, error));
    EXPECT_NE(error.find("Unable to open"), std::string::npos) << error;
    EXPECT_FALSE(Screenshot::WritePng((folder / "small.png").string(), 4, 5, frame, error));
    EXPECT_NE(error.find("size does not match"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "small.png"));
}

}  // namespace
}  // namespace grim
