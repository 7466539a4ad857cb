#include "engine/assets/PngEncoder.h"

#include <gtest/gtest.h>

#include "engine/assets/Texture.h"

namespace grim {
namespace {

// Every channel differs from its neighbours and from the row below, alpha included.
std::vector<uint8_t> Noise(int iWidth, int iHeight) {
    std::vector<uint8_t> pixels(static_cast<size_t>(iWidth) * iHeight * 4);
    uint32_t state = 12345;
    for (uint8_t& byte : pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return pixels;
}

std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& iPng) {
    std::string error;
    std::shared_ptr<Texture> decoded = Texture::DecodePng(iPng, error);
    EXPECT_TRUE(decoded) << error;
    return decoded;
}

TEST(PngEncoderTest, PicturesOfAnyShapeReadBackExactly) {
    const struct {
        int width;
        int height;
    } shapes[] = {{1, 1}, {7, 3}, {1, 40}, {301, 97}};
    for (const auto& shape : shapes) {
        const std::vector<uint8_t> pixels = Noise(shape.width, shape.height);
        std::shared_ptr<Texture> decoded = Decode(PngEncoder::Encode(shape.width, shape.height, pixels, false));
        ASSERT_TRUE(decoded) << shape.width << " x " << shape.height;
        EXPECT_EQ(decoded->width(), shape.width);
        EXPECT_EQ(decoded->height(), shape.height);
        EXPECT_EQ(decoded->pixels(), pixels) << shape.width << " x " << shape.height;
    }
}

TEST(PngEncoderTest, AnOpaquePictureKeepsItsColoursAndReadsBackWithFullAlpha) {
    const std::vector<uint8_t> pixels = Noise(33, 17);
    std::shared_ptr<Texture> decoded = Decode(PngEncoder::Encode(33, 17, pixels, true));
    ASSERT_TRUE(decoded);
    std::vector<uint8_t> expected = pixels;
    for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
    EXPECT_EQ(decoded->pixels(), expected);
}

TEST(PngEncoderTest, EmptyPicturesAndPixelsOfAnotherSizeGiveNoFile) {
    const std::vector<uint8_t> pixels = Noise(4, 4);
    const struct {
        int width;
        int height;
        size_t bytes;
    } cases[] = {{0, 4, 0}, {4, 0, 0}, {-4, -4, 64}, {4, 4, 63}, {4, 4, 65}, {2, 2, 64}};
    for (const auto& entry : cases) {
        std::vector<uint8_t> given(pixels.begin(), pixels.begin() + std::min(entry.bytes, pixels.size()));
        given.resize(entry.bytes, 7);
        EXPECT_TRUE(PngEncoder::Encode(entry.width, entry.height, given, false).empty())
            << entry.width << " x " << entry.height << ", " << entry.bytes << " bytes";
    }
}

}  // namespace
}  // namespace grim
