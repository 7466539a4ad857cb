#include "engine/assets/PngEncoder.h"

#include <iterator>
#include <string_view>

#include <zlib.h>

namespace grim {

namespace {

constexpr uint8_t UpFilter = 2;

void PutBigEndian(std::vector<uint8_t>& ioFile, uint32_t iValue) {
    for (int shift = 24; shift >= 0; shift -= 8) ioFile.push_back(static_cast<uint8_t>(iValue >> shift));
}

// A chunk's length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& ioFile, std::string_view iType, const uint8_t* iData, size_t iSize) {
    PutBigEndian(ioFile, static_cast<uint32_t>(iSize));
    const size_t typeAt = ioFile.size();
    ioFile.insert(ioFile.end(), iType.begin(), iType.end());
    ioFile.insert(ioFile.end(), iData, iData + iSize);
    const uLong crc = crc32(0L, ioFile.data() + typeAt, static_cast<uInt>(ioFile.size() - typeAt));
    PutBigEndian(ioFile, static_cast<uint32_t>(crc));
}

// Runs of equal differences are what the up filter leaves in a rendered frame, and run-length
// matching finds them at a fraction of the cost of a full match search.
bool Deflate(std::vector<uint8_t>& iRows, std::vector<uint8_t>& outPacked, size_t& outSize) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    stream.next_in = iRows.data();
    stream.avail_in = static_cast<uInt>(iRows.size());
    stream.next_out = outPacked.data();
    stream.avail_out = static_cast<uInt>(outPacked.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    outSize = stream.total_out;
    deflateEnd(&stream);
    return finished;
}

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(int iWidth, int iHeight, const std::vector<uint8_t>& iPixels, bool iOpaque) {
    if (iWidth <= 0 || iHeight <= 0 || iPixels.size() != static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * 4) {
        return {};
    }
    const size_t width = static_cast<size_t>(iWidth);
    const size_t channels = iOpaque ? 3 : 4;
    const size_t rowBytes = width * channels;
    // Rows top-down, each a filter byte and the differences to the row above it in the picture.
    std::vector<uint8_t> rows(static_cast<size_t>(iHeight) * (rowBytes + 1));
    for (int row = 0; row < iHeight; ++row) {
        const uint8_t* source = iPixels.data() + static_cast<size_t>(iHeight - 1 - row) * width * 4;
        const uint8_t* above = row > 0 ? source + width * 4 : nullptr;
        uint8_t* target = rows.data() + static_cast<size_t>(row) * (rowBytes + 1);
        *target++ = UpFilter;
        for (size_t x = 0; x < width; ++x) {
            for (size_t c = 0; c < channels; ++c) {
                const size_t at = x * 4 + c;
                target[x * channels + c] = static_cast<uint8_t>(source[at] - (above ? above[at] : 0));
            }
        }
    }
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    size_t packedSize = 0;
    if (!Deflate(rows, packed, packedSize)) return {};

    std::vector<uint8_t> file;
    file.reserve(packedSize + 64);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.insert(file.end(), std::begin(signature), std::end(signature));
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(iWidth));
    PutBigEndian(header, static_cast<uint32_t>(iHeight));
    // 8 bits per channel, RGB or RGBA, deflate, adaptive filtering by row, no interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(iOpaque ? 2 : 6), 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace grim
