/*
 * Checks a Texture's pixel storage and its way through PNG and back. Pixels are four bytes each,
 * row by row from the bottom, and the tests compare either whole arrays or single pixels after
 * encoding and decoding. Files that are cut, foreign or announce too large a picture must give no
 * texture and an error text. The remaining tests cover size checks that throw and the revision
 * number that rises with changes.
 */
#include <gtest/gtest.h>

#include "engine/assets/Texture.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace grim {
namespace {

using test::AssetTestFiles;

// Red is x, green is y and blue is x ^ y, each cut to a byte, so neighbouring pixels differ and a
// swapped axis or shifted row shows up. At x = 300 red is 300 - 256 = 44.
std::vector<uint8_t> Gradient(int iWidth, int iHeight) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < iHeight; ++y) {
        for (int x = 0; x < iWidth; ++x) {
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255});
        }
    }
    return pixels;
}

TEST(TextureTest, A512By256TextureReportsItsSizeAndSurvivesPng) {
    Texture texture(512, 256, Gradient(512, 256));
    EXPECT_EQ(texture.width(), 512);
    EXPECT_EQ(texture.height(), 256);
    std::string error;
    std::shared_ptr<Texture> decoded = Texture::DecodePng(texture.EncodePng(), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width(), 512);
    EXPECT_EQ(decoded->height(), 256);
    EXPECT_EQ(decoded->pixels(), texture.pixels());
}

TEST(TextureTest, PixelZeroIsTheBottomLeftOfThePicture) {
    // The PNG's first row is its top; ours is the bottom one.
    Texture texture(2, 2);
    // Two colours on one diagonal expose a flip: a row swap on one side alone would move red to
    // (0, 1).
    texture.SetPixel(0, 0, Color::Red);
    texture.SetPixel(1, 1, Color::Blue);
    const std::vector<uint8_t> png = texture.EncodePng();
    std::string error;
    std::shared_ptr<Texture> decoded = Texture::DecodePng(png, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->GetPixel(0, 0), Color::Red);
    EXPECT_EQ(decoded->GetPixel(1, 1), Color::Blue);
    // A pixel that was not set stays fully transparent through the round trip.
    EXPECT_EQ(decoded->GetPixel(1, 0), Color::Clear);
    // Reads outside clamp to the edge.
    EXPECT_EQ(decoded->GetPixel(-3, -3), Color::Red);
}

TEST(TextureTest, TruncatedAndForeignFilesAreRefused) {
    const std::vector<uint8_t> png = AssetTestFiles::Read(test::AssetsRoot() / "Samples/Textures/Plate.png");
    // Keeps the subtractions in the list of lengths from wrapping below zero.
    ASSERT_GT(png.size(), 100u);
    std::string error;
    // The whole file has to decode first, or the refusals below would say nothing about the cuts.
    ASSERT_TRUE(Texture::DecodePng(png, error)) << error;
    for (size_t length : {size_t(0), size_t(7), size_t(8), size_t(33), png.size() / 2, png.size() - 13, png.size() - 1}) {
        // Cleared so that the message checked below comes from this cut and not from an earlier
        // one.
        error.clear();
        EXPECT_FALSE(Texture::DecodePng(AssetTestFiles::Cut(png, length), error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    // Ten bytes, longer than the 8-byte PNG signature, so it is refused for its content and not
    // for its length.
    std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'};
    EXPECT_FALSE(Texture::DecodePng(text, error));
    EXPECT_EQ(error, "not a PNG file");
}

// A small file announcing a huge picture: its header names the size, the pixel data stays tiny.
TEST(TextureTest, PicturesAnnouncingMorePixelsThanTheLimitAreRefusedBeforeDecoding) {
    const std::vector<uint8_t> png = Texture(1, 1).EncodePng();
    ASSERT_GT(png.size(), 24u);
    // 8192 x 8192 once took 544 MB from an 8 KB file; each side is within bounds, not the area.
    for (const auto& [width, height] : {std::pair{8192u, 8192u}, std::pair{4097u, 4097u}, std::pair{8193u, 1u}}) {
        // 4097 x 4097 is 16785409 pixels, just above 4096 x 4096 = 16777216. 8193 x 1 has few
        // pixels but one side is too long.
        std::vector<uint8_t> announced = png;
        // The header holds the width at byte 16 and the height at byte 20, highest byte first:
        // 8192 is 00 00 20 00. The header's checksum is not redone, and the error expected is
        // still the one about size.
        for (int i = 0; i < 4; ++i) {
            announced[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
            announced[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
        }
        std::string error;
        EXPECT_FALSE(Texture::DecodePng(announced, error)) << width << "x" << height;
        // rfind with position 0 matches at the very start only, so this is a prefix test.
        EXPECT_EQ(error.rfind("PNG size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range", 0), 0u)
            << error;
    }
}

TEST(TextureTest, PixelArraysMustMatchTheSize) {
    // 4 x 4 pixels need 64 bytes.
    EXPECT_THROW(Texture(4, 4, std::vector<uint8_t>(15)), ArgumentOutOfRangeError);
    Texture texture(2, 1);
    EXPECT_THROW(texture.SetPixels(std::vector<uint8_t>(4)), ArgumentOutOfRangeError);
    // The 8 bytes do fit a 2 x 1 region; it is refused because x = 1 plus width 2 passes the
    // texture's width of 2.
    EXPECT_THROW(texture.WriteRegion(1, 0, 2, 1, std::vector<uint8_t>(8)), ArgumentOutOfRangeError);
}

TEST(TextureTest, ChangesRaiseTheRevision) {
    Texture texture(4, 4);
    const uint64_t start = texture.revision();
    texture.SetPixel(1, 1, Color::White);
    EXPECT_GT(texture.revision(), start);
    const uint64_t afterPixel = texture.revision();
    // Sixteen bytes are 2 x 2 white pixels, covering (2, 2) to (3, 3); the far corner is read back
    // below.
    texture.WriteRegion(2, 2, 2, 2, std::vector<uint8_t>(16, 255));
    EXPECT_GT(texture.revision(), afterPixel);
    EXPECT_EQ(texture.GetPixel(3, 3), Color::White);
    // 8 x 2 has as many pixels as 4 x 4. Bytes kept in place would put the old white (3, 2), index
    // 11, at the new (3, 1), so the Clear check shows that the old content is gone.
    texture.Resize(8, 2);
    EXPECT_EQ(texture.pixels().size(), 8u * 2u * 4u);
    EXPECT_EQ(texture.GetPixel(3, 1), Color::Clear);
}

}  // namespace
}  // namespace grim
