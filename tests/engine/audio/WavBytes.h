// Builds RIFF WAVE files in memory for the audio tests: a format chunk, optional extra chunks and
// a data chunk, each field settable so a test can damage exactly one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grim::test {

struct WavSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t frequency = 8000;
    uint16_t bits = 16;
    // 0 means channels × bits / 8.
    uint16_t blockAlign = 0;
    // Extensible files carry the real format code in the sub-format.
    bool extensible = false;
    std::vector<uint8_t> data;
    // Chunks written before the format chunk, given as id and body.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extraChunks;
    bool dataBeforeFormat = false;
};

inline void PutU16(std::vector<uint8_t>& ioBytes, uint16_t iValue) {
    ioBytes.push_back(static_cast<uint8_t>(iValue));
    ioBytes.push_back(static_cast<uint8_t>(iValue >> 8));
}

inline void PutU32(std::vector<uint8_t>& ioBytes, uint32_t iValue) {
    for (int shift = 0; shift < 32; shift += 8) ioBytes.push_back(static_cast<uint8_t>(iValue >> shift));
}

inline void PutChunk(std::vector<uint8_t>& ioBytes, const std::string& iId, const std::vector<uint8_t>& iBody) {
    ioBytes.insert(ioBytes.end(), iId.begin(), iId.end());
    PutU32(ioBytes, static_cast<uint32_t>(iBody.size()));
    ioBytes.insert(ioBytes.end(), iBody.begin(), iBody.end());
    if (iBody.size() % 2 != 0) ioBytes.push_back(0);
}

inline std::vector<uint8_t> MakeWav(const WavSpec& iSpec) {
    std::vector<uint8_t> format;
    PutU16(format, iSpec.extensible ? 0xFFFE : iSpec.format);
    PutU16(format, iSpec.channels);
    PutU32(format, iSpec.frequency);
    const uint16_t blockAlign =
        iSpec.blockAlign ? iSpec.blockAlign : static_cast<uint16_t>(iSpec.channels * iSpec.bits / 8);
    PutU32(format, iSpec.frequency * blockAlign);
    PutU16(format, blockAlign);
    PutU16(format, iSpec.bits);
    if (iSpec.extensible) {
        PutU16(format, 22);
        PutU16(format, iSpec.bits);
        PutU32(format, 0);
        PutU16(format, iSpec.format);
        for (int i = 0; i < 14; ++i) format.push_back(0);
    }
    std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
    for (const auto& [id, chunk] : iSpec.extraChunks) PutChunk(body, id, chunk);
    if (iSpec.dataBeforeFormat) PutChunk(body, "data", iSpec.data);
    PutChunk(body, "fmt ", format);
    if (!iSpec.dataBeforeFormat) PutChunk(body, "data", iSpec.data);
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    PutU32(bytes, static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Little-endian 16-bit samples as data bytes.
inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& iSamples) {
    std::vector<uint8_t> bytes;
    for (int16_t sample : iSamples) PutU16(bytes, static_cast<uint16_t>(sample));
    return bytes;
}

}  // namespace grim::test
