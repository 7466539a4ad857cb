/*
 * Builds PNG files byte by byte in memory and checks how they are decoded. Pixels made by Filtered
 * go through Pack and then Wrap, and the finished file goes both to PngDecoder and, through
 * Reference, to stb_image, whose result is the yardstick. Damage is done at a chosen stage: before
 * Pack it leaves a valid zlib stream with wrong contents, after Pack it breaks the stream itself.
 * The chunk checksums are right in either case, because Wrap computes them last.
 */
#include <gtest/gtest.h>

#include <random>

#include <stb_image.h>
#include <zlib.h>

#include "engine/assets/PngDecoder.h"
#include "engine/assets/Texture.h"

namespace grim {
namespace {

// PNG stores integers with the high byte first, so the shift runs down from 24: 258 is written as
// 0, 0, 1, 2.
void Put32(std::vector<uint8_t>& ioBytes, uint32_t iValue) {
    for (int shift = 24; shift >= 0; shift -= 8) ioBytes.push_back(static_cast<uint8_t>(iValue >> shift));
}

// iType must hold at least four characters, as exactly four are copied without looking for an end.
void PutChunk(std::vector<uint8_t>& ioPng, const char* iType, const std::vector<uint8_t>& iData) {
    Put32(ioPng, static_cast<uint32_t>(iData.size()));
    // Taken after the length is written, because a chunk's checksum covers its type and data but
    // not its length. The four type bytes also keep ioPng[start] valid when the data is empty, as
    // for IEND.
    const size_t start = ioPng.size();
    ioPng.insert(ioPng.end(), iType, iType + 4);
    ioPng.insert(ioPng.end(), iData.begin(), iData.end());
    Put32(ioPng, static_cast<uint32_t>(crc32(0, &ioPng[start], static_cast<uInt>(ioPng.size() - start))));
}

// The defaults describe the form DecodeRgba reads itself: 8 bits a channel, RGBA, not interlaced.
// Tests change one field to get a form it leaves alone.
struct Form {
    uint8_t depth = 8;
    uint8_t colourType = 6;
    uint8_t interlace = 0;
};

// A PNG of the packed stream cut into IDAT chunks of iChunk bytes (0: one chunk).
std::vector<uint8_t> Wrap(int iWidth, int iHeight, const std::vector<uint8_t>& iStream, size_t iChunk, Form iForm = {}) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(iWidth));
    Put32(header, static_cast<uint32_t>(iHeight));
    // The two zeros are the compression and filter methods, for which PNG defines no other value.
    header.insert(header.end(), {iForm.depth, iForm.colourType, 0, 0, iForm.interlace});
    PutChunk(png, "IHDR", header);
    const size_t chunk = iChunk ? iChunk : iStream.size();
    for (size_t at = 0; at < iStream.size(); at += chunk) {
        // The end is clamped so that the last piece may be shorter: 10 bytes cut by 4 give pieces
        // of 4, 4 and 2.
        PutChunk(png, "IDAT", std::vector<uint8_t>(iStream.begin() + static_cast<std::ptrdiff_t>(at),
                                                   iStream.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, iStream.size()))));
    }
    PutChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> Pack(const std::vector<uint8_t>& iRaw) {
    // compress2 reads size as the room available and writes back the length used. The bound covers
    // the worst case, so packing cannot run out of room, and the resize below drops the unused
    // tail.
    uLongf size = compressBound(static_cast<uLong>(iRaw.size()));
    std::vector<uint8_t> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, iRaw.data(), static_cast<uLong>(iRaw.size()), 6), Z_OK);
    packed.resize(size);
    return packed;
}

// Scanlines of noisy pixels, row y filtered with iFilters[y % size] as an encoder would.
std::vector<uint8_t> Filtered(int iWidth, int iHeight, const std::vector<uint8_t>& iFilters, std::vector<uint8_t>& outRaw) {
    const size_t stride = static_cast<size_t>(iWidth) * 4;
    // The fixed seed gives the same picture on every run. About one byte in seven is random and
    // the rest climb slowly, so the predictors meet both smooth stretches and sudden jumps.
    std::mt19937 random(7);
    outRaw.resize(stride * static_cast<size_t>(iHeight));
    for (size_t i = 0; i < outRaw.size(); ++i) outRaw[i] = static_cast<uint8_t>(random() % 7 == 0 ? random() : i / 13);
    std::vector<uint8_t> lines;
    for (int y = 0; y < iHeight; ++y) {
        const uint8_t filter = iFilters[static_cast<size_t>(y) % iFilters.size()];
        lines.push_back(filter);
        // Neighbours are read from the unfiltered pixels, not from lines, since a decoder has
        // already restored them when it reaches this byte.
        const uint8_t* row = &outRaw[stride * static_cast<size_t>(y)];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The neighbour on the left is the same channel one pixel back, hence 4 bytes. Those
            // outside the picture count as 0, so the first row and the first pixel need no special
            // filter.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= 4 ? up[i - 4] : 0;
            int predicted = 0;
            if (filter == 1) predicted = a;
            if (filter == 2) predicted = b;
            if (filter == 3) predicted = (a + b) / 2;
            if (filter == 4) {
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                // Ties go to a, then b, then c, and a decoder must break them alike. With a = 10,
                // b = 25, c = 20, p is 15 and the distances are 5, 10 and 5, so a is taken.
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and adding 10
            // again gives 5.
            lines.push_back(static_cast<uint8_t>(row[i] - predicted));
        }
    }
    return lines;
}

// The general decoder's pixels, turned bottom-up as textures keep them.
std::vector<uint8_t> Reference(const std::vector<uint8_t>& iPng) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; a file without alpha gets 255 there.
    stbi_uc* decoded = stbi_load_from_memory(iPng.data(), static_cast<int>(iPng.size()), &width, &height, &channels, 4);
    EXPECT_TRUE(decoded);
    if (!decoded) return {};
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(height));
    // Row y lands in row height - 1 - y, so of three rows the first becomes the last.
    for (int y = 0; y < height; ++y) std::copy_n(decoded + stride * static_cast<size_t>(y), stride, &pixels[stride * static_cast<size_t>(height - 1 - y)]);
    stbi_image_free(decoded);
    return pixels;
}

// Every row filter, pictures of one pixel and odd sizes, and IDAT chunks cut anywhere (the stream's
// checksum alone in the last one) read exactly as the general decoder reads them.
TEST(PngDecoderTest, EveryFilterAndChunkCutReadsAsTheGeneralDecoder) {
    const struct {
        int width, height;
        std::vector<uint8_t> filters;
        size_t chunk;
    } cases[] = {
        {1, 1, {0}, 0},           {7, 5, {1}, 0},       {7, 5, {2}, 3},         {9, 6, {3}, 0},
        {9, 6, {4}, 1},           {33, 17, {0, 1, 2, 3, 4}, 0}, {33, 17, {4, 3, 2, 1, 0}, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " chunk " + std::to_string(c.chunk));
        std::vector<uint8_t> raw;
        const std::vector<uint8_t> stream = Pack(Filtered(c.width, c.height, c.filters, raw));
        // Each stream is wrapped twice. The second cut leaves just its last four bytes, the zlib
        // checksum, for an IDAT of their own.
        for (size_t chunk : {c.chunk, stream.size() - 4}) {
            const std::vector<uint8_t> png = Wrap(c.width, c.height, stream, chunk);
            std::vector<uint8_t> pixels;
            std::string error;
            ASSERT_EQ(PngDecoder::DecodeRgba(png, c.width, c.height, pixels, error), PngDecoder::Outcome::Decoded) << error;
            EXPECT_EQ(pixels, Reference(png));
        }
    }
}

// Pixel data that is short, too long, cut off before its end or uses an unknown filter is refused
// with a reason; other forms are left to the general decoder, which the texture loader then uses.
TEST(PngDecoderTest, DamagedDataIsRefusedAndOtherFormsAreLeftToTheGeneralDecoder) {
    std::vector<uint8_t> raw;
    const std::vector<uint8_t> lines = Filtered(4, 3, {2}, raw);
    std::vector<uint8_t> badFilter = lines;
    // Byte 0 is the filter of the first row. It is changed before packing, so the stream unpacks
    // without error and only the filter value is wrong.
    badFilter[0] = 5;
    std::vector<uint8_t> longer = lines;
    // 17 bytes make one more full row, a filter byte and 16 of pixels: 68 bytes where a 4 x 3
    // picture has 51.
    longer.insert(longer.end(), 17, 0);
    const std::vector<uint8_t> whole = Pack(lines);
    // The short and longer streams are complete zlib data of the wrong length. The cut one loses
    // its checksum and two bytes before it, and the garbage fails at once, as the low four bits of
    // 0xA5 are 5 where a zlib header needs 8.
    const struct {
        const char* name;
        std::vector<uint8_t> stream;
        const char* reason;
    } broken[] = {
        {"short", Pack(std::vector<uint8_t>(lines.begin(), lines.end() - 5)), "damaged or short"},
        {"longer", Pack(longer), "damaged or short"},
        {"cut", std::vector<uint8_t>(whole.begin(), whole.end() - 6), "damaged or short"},
        {"garbage", std::vector<uint8_t>(40, 0xA5), "damaged or short"},
        {"filter", Pack(badFilter), "unknown row filter 5"},
    };
    for (const auto& b : broken) {
        std::vector<uint8_t> pixels;
        std::string error;
        EXPECT_EQ(PngDecoder::DecodeRgba(Wrap(4, 3, b.stream, 0), 4, 3, pixels, error), PngDecoder::Outcome::Broken) << b.name;
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.name << ": " << error;
        EXPECT_TRUE(pixels.empty()) << b.name;
        std::string textureError;
        // The loader must refuse these files too, with a reason of its own, rather than return a
        // partly filled texture.
        EXPECT_FALSE(Texture::DecodePng(Wrap(4, 3, b.stream, 0), textureError)) << b.name;
        EXPECT_FALSE(textureError.empty()) << b.name;
    }

    // RGB: three bytes a pixel, read opaque by the general decoder.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 2; ++y) {
        rgb.push_back(0);
        for (int x = 0; x < 3; ++x) rgb.insert(rgb.end(), {static_cast<uint8_t>(x * 80), static_cast<uint8_t>(y * 200), 9});
    }
    const std::vector<uint8_t> rgbPng = Wrap(3, 2, Pack(rgb), 0, Form{8, 2, 0});
    // Marker bytes show that OtherForm leaves the caller's pixels as they were, where Broken is
    // expected to leave them empty.
    std::vector<uint8_t> untouched = {1, 2, 3};
    std::string error;
    EXPECT_EQ(PngDecoder::DecodeRgba(rgbPng, 3, 2, untouched, error), PngDecoder::Outcome::OtherForm);
    EXPECT_EQ(untouched, (std::vector<uint8_t>{1, 2, 3}));
    // The stream still holds plain 8-bit rows, too few for 16 bits a channel, so the outcome has
    // to come from the header and not from reading the data.
    EXPECT_EQ(PngDecoder::DecodeRgba(Wrap(4, 3, whole, 0, Form{16, 6, 0}), 4, 3, untouched, error), PngDecoder::Outcome::OtherForm);
    EXPECT_EQ(PngDecoder::DecodeRgba(Wrap(4, 3, whole, 0, Form{8, 6, 1}), 4, 3, untouched, error), PngDecoder::Outcome::OtherForm);
    const std::shared_ptr<Texture> texture = Texture::DecodePng(rgbPng, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->pixels(), Reference(rgbPng));
    EXPECT_EQ(texture->GetPixel(2, 1).a, 1.0f);
}

}  // namespace
}  // namespace grim
