#include "engine/assets/PngEncoder.h"

#include <thread>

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

// The packer's state lives on from one picture to the next: each file stands on its own, whatever
// came before it, on any thread.
TEST(PngEncoderTest, EachFileIsTheSameWhateverWasEncodedBefore) {
    const std::vector<uint8_t> small = Noise(5, 5);
    const std::vector<uint8_t> large = Noise(640, 480);
    const std::vector<uint8_t> first = PngEncoder::Encode(5, 5, small, false);
    // A large picture that does not pack grows the file many times over its first guess.
    std::shared_ptr<Texture> decoded = Decode(PngEncoder::Encode(640, 480, large, true));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 640);
    EXPECT_EQ(PngEncoder::Encode(5, 5, small, false), first);
    std::vector<uint8_t> fromThread;
    std::thread([&] { fromThread = PngEncoder::Encode(5, 5, small, false); }).join();
    EXPECT_EQ(fromThread, first);
    // A refused picture leaves nothing behind for the next one.
    EXPECT_TRUE(PngEncoder::Encode(5, 4, small, false).empty());
    EXPECT_EQ(PngEncoder::Encode(5, 5, small, false), first);
}

// A drawn frame, flat areas and gradients, packs to a small part of its pixels.
TEST(PngEncoderTest, FlatAndGradedAreasPackSmall) {
    const int width = 540;
    const int height = 960;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            const bool panel = x > 100 && x < 440 && y > 300 && y < 600;
            pixel[0] = panel ? 200 : static_cast<uint8_t>(y / 4);
            pixel[1] = panel ? 40 : static_cast<uint8_t>(x / 3);
            pixel[2] = 90;
            pixel[3] = 255;
        }
    }
    const std::vector<uint8_t> file = PngEncoder::Encode(width, height, pixels, true);
    std::shared_ptr<Texture> decoded = Decode(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels(), pixels);
    EXPECT_LT(file.size(), pixels.size() / 20);
}

// Frames written while the game runs are stored unpacked: they read back exactly as the packed
// ones do, in about their raw size, and switching between the two leaves each file as it was.
TEST(PngEncoderTest, FastPicturesReadBackTheSameAsSmallOnes) {
    const struct {
        int width;
        int height;
        bool opaque;
    } shapes[] = {{1, 1, false}, {7, 3, true}, {301, 97, false}, {540, 960, true}};
    const std::vector<uint8_t> reference = PngEncoder::Encode(7, 3, Noise(7, 3), false);
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        const std::vector<uint8_t> pixels = Noise(shape.width, shape.height);
        const std::vector<uint8_t> fast = PngEncoder::Encode(shape.width, shape.height, pixels, shape.opaque, PngEncoder::Packing::Fast);
        const std::vector<uint8_t> small = PngEncoder::Encode(shape.width, shape.height, pixels, shape.opaque);
        std::shared_ptr<Texture> fromFast = Decode(fast);
        std::shared_ptr<Texture> fromSmall = Decode(small);
        ASSERT_TRUE(fromFast && fromSmall);
        EXPECT_EQ(fromFast->width(), shape.width);
        EXPECT_EQ(fromFast->pixels(), fromSmall->pixels());
        const size_t raw = static_cast<size_t>(shape.width) * shape.height * (shape.opaque ? 3 : 4);
        EXPECT_GE(fast.size(), raw);
        EXPECT_LT(fast.size(), raw + raw / 50 + 128);
        EXPECT_EQ(PngEncoder::Encode(7, 3, Noise(7, 3), false), reference);
    }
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
