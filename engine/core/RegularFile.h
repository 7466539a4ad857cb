// Whole-file reads and writes that report every failure. A read takes only a regular file of
// bounded size: a pipe, a device, a folder or an oversized file is refused before anything is
// read, so a damaged data folder or a bad flag can neither hang the game nor exhaust its memory;
// it fills one buffer sized from the file (the asset database's loads at start-up use it too).
// A write checks every write and the close, so a full disk is never reported as success; a new
// file is created exclusively and never through a link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace grim {

class RegularFile {
public:
    // The largest file the data folder or a flag may hand the game (settings, preferences, profile,
    // cloud slots, input scripts).
    static constexpr size_t MaxDataBytes = 16u << 20;
    // The largest file of the asset pack (sound clips are the largest).
    static constexpr size_t MaxAssetBytes = 512u << 20;

    // False with a message naming the file when it is not a regular file, holds more than
    // iMaxBytes or cannot be read; outData is then empty.
    static bool Read(const std::filesystem::path& iPath, size_t iMaxBytes, std::string& outData, std::string& outError);
    static bool Read(const std::filesystem::path& iPath, size_t iMaxBytes, std::vector<uint8_t>& outData,
                     std::string& outError);
    // Creates or replaces the file. iSync flushes it to the disk before the close (files that must
    // survive a crash); a device or pipe target is written without it.
    static bool Write(const std::filesystem::path& iPath, const void* iData, size_t iSize, bool iSync,
                      std::string& outError);
    // Creates a file that did not exist and writes it whole, flushed when iSync: anything standing at
    // the name (a file, a folder, a link, even a dangling one) refuses it, with outNameTaken set, and
    // is left untouched, so nothing is ever written through a link. A failed write removes the file.
    static bool WriteNew(const std::filesystem::path& iPath, const void* iData, size_t iSize, bool iSync,
                         std::string& outError, bool& outNameTaken);
};

}  // namespace grim
