// Edits the pages of an Ogg stream for damaged-clip tests, keeping each page's checksum valid so the
// decoder reads the damage instead of skipping the page.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace grim::test {

class OggPages {
public:
    // Where each page starts.
    static std::vector<size_t> Starts(const std::vector<uint8_t>& iStream) {
        std::vector<size_t> starts;
        for (size_t at = 0; at + 27 <= iStream.size(); ++at) {
            if (std::memcmp(&iStream[at], "OggS", 4) == 0) starts.push_back(at);
        }
        return starts;
    }

    // Sets the granule position (the sample count up to its end) of the page at iStart.
    static void SetGranule(std::vector<uint8_t>& ioStream, size_t iStart, uint64_t iGranule) {
        for (int i = 0; i < 8; ++i) ioStream[iStart + 6 + i] = static_cast<uint8_t>(iGranule >> (8 * i));
        Seal(ioStream, iStart);
    }

    // The stream with its last page repeated after it as the new last page (ending at iGranule), so
    // the stream has two pages of sound and its length is read from the second.
    static std::vector<uint8_t> WithLastPageRepeated(const std::vector<uint8_t>& iStream, uint64_t iGranule) {
        std::vector<uint8_t> stream = iStream;
        const size_t last = Starts(stream).back();
        std::vector<uint8_t> copy(stream.begin() + static_cast<std::ptrdiff_t>(last), stream.end());
        // Only the copy ends the stream.
        stream[last + 5] &= static_cast<uint8_t>(~0x04u);
        Seal(stream, last);
        ++copy[18];
        const size_t at = stream.size();
        stream.insert(stream.end(), copy.begin(), copy.end());
        SetGranule(stream, at, iGranule);
        return stream;
    }

    // Recomputes the checksum of the page at iStart.
    static void Seal(std::vector<uint8_t>& ioStream, size_t iStart) {
        const size_t segments = ioStream[iStart + 26];
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i) length += ioStream[iStart + 27 + i];
        std::memset(&ioStream[iStart + 22], 0, 4);
        uint32_t crc = 0;
        for (size_t i = 0; i < length; ++i) {
            crc ^= static_cast<uint32_t>(ioStream[iStart + i]) << 24;
            for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
        for (int i = 0; i < 4; ++i) ioStream[iStart + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
};

}  // namespace grim::test
