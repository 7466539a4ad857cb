/*
 * Decodes one form of PNG in two passes: the IDAT chunks are inflated as one zlib stream into a
 * buffer of filtered rows, then each row is unfiltered into its place in a flipped picture. The
 * header test comes before any work, so another form is turned away cheaply. Chunk lengths are
 * followed without a bounds check and checksums of chunks are not compared, so the caller must
 * have checked the chunks. The caller's output changes only when the whole picture has decoded.
 */
#include "engine/assets/PngDecoder.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <zlib.h>

namespace grim {

namespace {

constexpr size_t SignatureBytes = 8;
constexpr size_t Channels = 4;

uint32_t ReadBigEndian(const uint8_t* iBytes) {
    return (uint32_t(iBytes[0]) << 24) | (uint32_t(iBytes[1]) << 16) | (uint32_t(iBytes[2]) << 8) | uint32_t(iBytes[3]);
}

// Picks the neighbour closest to left + up - upper left; ties go to left, then up, and that order
// must stay or the rows come out different. Left 10, up 20, upper left 12 give 18, at distances 8,
// 2 and 6, so up is taken.
uint8_t Paeth(int iLeft, int iUp, int iUpLeft) {
    const int estimate = iLeft + iUp - iUpLeft;
    const int toLeft = std::abs(estimate - iLeft);
    const int toUp = std::abs(estimate - iUp);
    const int toUpLeft = std::abs(estimate - iUpLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(iLeft);
    return static_cast<uint8_t>(toUp <= toUpLeft ? iUp : iUpLeft);
}

// One row back from its filter; iPrior is the row above in the file (zeros for the first).
bool Unfilter(uint8_t iFilter, const uint8_t* iRow, const uint8_t* iPrior, uint8_t* outRow, size_t iBytes) {
    // Sums wrap at 256 as the filters require: 250 + 10 gives 4. Left neighbours come from outRow,
    // already restored, so bytes must go in ascending order; the first pixel has no left neighbour
    // and uses zero.
    switch (iFilter) {
        case 0:
            std::memcpy(outRow, iRow, iBytes);
            return true;
        case 1:
            for (size_t i = 0; i < iBytes; ++i) outRow[i] = static_cast<uint8_t>(iRow[i] + (i >= Channels ? outRow[i - Channels] : 0));
            return true;
        case 2:
            for (size_t i = 0; i < iBytes; ++i) outRow[i] = static_cast<uint8_t>(iRow[i] + iPrior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < iBytes; ++i) {
                // The sum is made in int so that its ninth bit survives the halving: 200 and 100
                // average to 150.
                const int left = i >= Channels ? outRow[i - Channels] : 0;
                outRow[i] = static_cast<uint8_t>(iRow[i] + ((left + iPrior[i]) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < iBytes; ++i) {
                const bool first = i < Channels;
                outRow[i] = static_cast<uint8_t>(iRow[i] + Paeth(first ? 0 : outRow[i - Channels], iPrior[i],
                                                                 first ? 0 : iPrior[i - Channels]));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

PngDecoder::Outcome PngDecoder::DecodeRgba(const std::vector<uint8_t>& iBytes, int iWidth, int iHeight,
                                           std::vector<uint8_t>& outPixels, std::string& outError) {
    // IHDR comes first: depth 8, colour type 6 (RGBA), no interlace.
    constexpr size_t Header = SignatureBytes + 8;
    // The name of the first chunk follows the 8-byte signature and a 4-byte length, at offset 12;
    // its 13 data bytes begin at 16, so 29 bytes are needed.
    if (iBytes.size() < Header + 13 || std::memcmp(&iBytes[SignatureBytes + 4], "IHDR", 4) != 0) return Outcome::OtherForm;
    if (iBytes[Header + 8] != 8 || iBytes[Header + 9] != 6 || iBytes[Header + 10] != 0 || iBytes[Header + 11] != 0 ||
        iBytes[Header + 12] != 0) {
        return Outcome::OtherForm;
    }
    const size_t stride = static_cast<size_t>(iWidth) * Channels;
    const size_t rows = static_cast<size_t>(iHeight);
    // Each row in the file has a filter byte in front. A picture 2 wide and 3 high has a stride of
    // 8 and 3 × 9 = 27 filtered bytes.
    const size_t filtered = rows * (stride + 1);
    // One byte more than the picture needs, so data beyond it shows.
    std::unique_ptr<uint8_t[]> inflated(new uint8_t[filtered + 1]);

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        outError = "PNG decoding failed (zlib cannot start)";
        return Outcome::Broken;
    }
    stream.next_out = inflated.get();
    stream.avail_out = static_cast<uInt>(filtered + 1);
    int status = Z_OK;
    size_t at = SignatureBytes;
    // A chunk takes at least 12 bytes: length, type and checksum around its data.
    while (status == Z_OK && at + 12 <= iBytes.size()) {
        const uint32_t length = ReadBigEndian(&iBytes[at]);
        const uint8_t* type = &iBytes[at + 4];
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // The same stream goes on from one IDAT to the next, since the data may be split
            // anywhere. The spare output byte also keeps avail_out above zero after the last
            // pixel, so the end of the stream is still read when it lies in a later chunk.
            stream.next_in = const_cast<Bytef*>(&iBytes[at + 8]);
            stream.avail_in = length;
            while (status == Z_OK && stream.avail_in > 0 && stream.avail_out > 0) status = inflate(&stream, Z_NO_FLUSH);
        }
        at += 12 + static_cast<size_t>(length);
    }
    // Both are needed: the stream must have ended, and with exactly the expected size.
    const bool whole = status == Z_STREAM_END && stream.total_out == filtered;
    inflateEnd(&stream);
    if (!whole) {
        outError = "PNG decoding failed (the pixel data is damaged or short)";
        return Outcome::Broken;
    }

    // Without the filter bytes the example above leaves 24 bytes, and its first file row goes to
    // offset 16.
    std::vector<uint8_t> pixels(filtered - rows);
    const std::vector<uint8_t> zeros(stride, 0);
    const uint8_t* prior = zeros.data();
    for (size_t y = 0; y < rows; ++y) {
        const uint8_t* row = &inflated[y * (stride + 1)];
        // File rows run top to bottom; ours bottom to top.
        uint8_t* out = pixels.data() + (rows - 1 - y) * stride;
        if (!Unfilter(row[0], row + 1, prior, out, stride)) {
            outError = "PNG decoding failed (unknown row filter " + std::to_string(row[0]) + ")";
            return Outcome::Broken;
        }
        // The next row is predicted from restored bytes, not from the filtered ones in the file.
        prior = out;
    }
    outPixels = std::move(pixels);
    return Outcome::Decoded;
}

}  // namespace grim
