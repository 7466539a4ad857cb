// File helpers the asset tests share: whole-file reads and writes, and a temporary asset root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace grim::test {

class AssetTestFiles {
public:
    // A file that cannot be opened gives an empty vector and no error, so a test that relies on
    // the bytes has to check the size first.
    static std::vector<uint8_t> Read(const std::filesystem::path& iFile) {
        std::ifstream stream(iFile, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    // Makes missing parent folders and replaces a file already there. The stream closes on return,
    // so a worker started next can read the whole file.
    static void Write(const std::filesystem::path& iFile, const std::vector<uint8_t>& iBytes) {
        std::filesystem::create_directories(iFile.parent_path());
        std::ofstream stream(iFile, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(iBytes.data()), static_cast<std::streamsize>(iBytes.size()));
    }

    static void Write(const std::filesystem::path& iFile, const std::string& iText) {
        Write(iFile, std::vector<uint8_t>(iText.begin(), iText.end()));
    }

    // The first iLength bytes.
    static std::vector<uint8_t> Cut(const std::vector<uint8_t>& iBytes, size_t iLength) {
        // A length past the end is clamped, giving the whole input.
        return std::vector<uint8_t>(iBytes.begin(), iBytes.begin() + static_cast<std::ptrdiff_t>(std::min(iLength, iBytes.size())));
    }
};

}  // namespace grim::test
