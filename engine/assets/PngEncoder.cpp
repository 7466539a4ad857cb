#include "engine/assets/PngEncoder.h"

#include <iterator>
#include <string_view>

#include <zlib.h>

namespace grim {

namespace {

constexpr uint8_t NoFilter = 0;
constexpr uint8_t UpFilter = 2;

void PutBigEndian(std::vector<uint8_t>& ioFile, uint32_t iValue) {
    for (int shift = 24; shift >= 0; shift -= 8) ioFile.push_back(static_cast<uint8_t>(iValue >> shift));
}

void PutBigEndianAt(std::vector<uint8_t>& ioFile, size_t iAt, uint32_t iValue) {
    for (int i = 0; i < 4; ++i) ioFile[iAt + static_cast<size_t>(i)] = static_cast<uint8_t>(iValue >> (24 - 8 * i));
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

// zlib's state (a few hundred kilobytes), the filtered row and the packed output's window, kept per thread from one picture to
// the next: setting them up again each time cost more than packing a small picture.
class Deflater {
public:
    ~Deflater() {
        if (mReady) deflateEnd(&mStream);
    }
    bool Begin(int iLevel) {
        if (mReady && deflateReset(&mStream) == Z_OK) {
            // Nothing is packed yet, so the new level takes effect without flushing anything.
            if (iLevel == mLevel) return true;
            mLevel = iLevel;
            if (deflateParams(&mStream, iLevel, Z_DEFAULT_STRATEGY) == Z_OK) return true;
        }
        if (mReady) deflateEnd(&mStream);
        mReady = deflateInit2(&mStream, iLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        mLevel = iLevel;
        return mReady;
    }
    // Packs iSize bytes onto the end of ioFile; iLast finishes the stream.
    bool Pack(const uint8_t* iData, size_t iSize, bool iLast, std::vector<uint8_t>& ioFile) {
        mStream.next_in = const_cast<uint8_t*>(iData);
        mStream.avail_in = static_cast<uInt>(iSize);
        mOut.resize(OutBytes);
        for (;;) {
            mStream.next_out = mOut.data();
            mStream.avail_out = static_cast<uInt>(mOut.size());
            const int result = deflate(&mStream, iLast ? Z_FINISH : Z_NO_FLUSH);
            ioFile.insert(ioFile.end(), mOut.data(), mOut.data() + (mOut.size() - mStream.avail_out));
            if (result == Z_STREAM_END) return true;
            if (result != Z_OK && result != Z_BUF_ERROR) return false;
            // Room left in the output: zlib took all the input (a stream left unfinished is broken).
            if (mStream.avail_out > 0) return !iLast && mStream.avail_in == 0;
        }
    }
    std::vector<uint8_t>& row() { return mRow; }
    // Never written: what stands above the top row.
    std::vector<uint8_t>& zeros() { return mZeros; }

private:
    z_stream mStream{};
    bool mReady = false;
    int mLevel = Z_BEST_SPEED;
    static constexpr size_t OutBytes = 64 * 1024;
    std::vector<uint8_t> mRow;
    std::vector<uint8_t> mZeros;
    std::vector<uint8_t> mOut;
};

thread_local Deflater tDeflater;

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(int iWidth, int iHeight, const std::vector<uint8_t>& iPixels, bool iOpaque,
                                        Packing iPacking) {
    if (iWidth <= 0 || iHeight <= 0 || iPixels.size() != static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * 4) {
        return {};
    }
    const size_t width = static_cast<size_t>(iWidth);
    const size_t channels = iOpaque ? 3 : 4;
    const size_t rowBytes = width * channels;
    // Stored rows gain nothing from a filter.
    const bool stored = iPacking == Packing::Fast;
    Deflater& deflater = tDeflater;
    if (!deflater.Begin(stored ? Z_NO_COMPRESSION : Z_BEST_SPEED)) return {};

    std::vector<uint8_t> file;
    // A rendered frame packs to about a sixth of its rows; the file grows if it needs more.
    const size_t rows = static_cast<size_t>(iHeight) * (rowBytes + 1);
    file.reserve(stored ? 128 + rows + rows / 1000 : 64 + rows / 6);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.insert(file.end(), std::begin(signature), std::end(signature));
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(iWidth));
    PutBigEndian(header, static_cast<uint32_t>(iHeight));
    // 8 bits per channel, RGB or RGBA, deflate, adaptive filtering by row, no interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(iOpaque ? 2 : 6), 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());

    // The image data's length is known once it is packed.
    const size_t lengthAt = file.size();
    PutBigEndian(file, 0);
    const size_t typeAt = file.size();
    file.insert(file.end(), {'I', 'D', 'A', 'T'});
    // Rows top-down, each a filter byte and the differences to the row above it in the picture (to
    // nothing when stored).
    std::vector<uint8_t>& target = deflater.row();
    target.resize(rowBytes + 1);
    std::vector<uint8_t>& zeros = deflater.zeros();
    if (zeros.size() < width * 4) zeros.resize(width * 4, 0);
    for (int row = 0; row < iHeight; ++row) {
        const uint8_t* source = iPixels.data() + static_cast<size_t>(iHeight - 1 - row) * width * 4;
        // The picture's top row has nothing above it: its differences are its bytes.
        const uint8_t* above = row > 0 && !stored ? source + width * 4 : zeros.data();
        target[0] = stored ? NoFilter : UpFilter;
        uint8_t* out = target.data() + 1;
        if (channels == 4) {
            for (size_t at = 0; at < rowBytes; ++at) out[at] = static_cast<uint8_t>(source[at] - above[at]);
        } else {
            for (size_t x = 0; x < width; ++x) {
                out[x * 3] = static_cast<uint8_t>(source[x * 4] - above[x * 4]);
                out[x * 3 + 1] = static_cast<uint8_t>(source[x * 4 + 1] - above[x * 4 + 1]);
                out[x * 3 + 2] = static_cast<uint8_t>(source[x * 4 + 2] - above[x * 4 + 2]);
            }
        }
        if (!deflater.Pack(target.data(), target.size(), row == iHeight - 1, file)) return {};
    }
    PutBigEndianAt(file, lengthAt, static_cast<uint32_t>(file.size() - typeAt - 4));
    const uLong crc = crc32(0L, file.data() + typeAt, static_cast<uInt>(file.size() - typeAt));
    PutBigEndian(file, static_cast<uint32_t>(crc));
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace grim
