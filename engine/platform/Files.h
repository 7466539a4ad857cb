// File access for the services that keep data on the device (profile, preferences, cloud stand-in).
// Text is UTF-8 without a byte-order mark; every operation reports its error in the result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileResult.h"

namespace grim {

class Files {
public:
    // The whole file, when it is a regular file of at most RegularFile::MaxDataBytes; a leading UTF-8
    // byte-order mark is dropped.
    static FileResult ReadText(const std::filesystem::path& iPath, std::string& outText);
    // Creates or replaces the file; the text is written as given (no byte-order mark) and flushed.
    static FileResult WriteText(const std::filesystem::path& iPath, const std::string& iText);
    static FileResult ReadBytes(const std::filesystem::path& iPath, std::vector<uint8_t>& outBytes);
    static FileResult WriteBytes(const std::filesystem::path& iPath, const std::vector<uint8_t>& iBytes);
    // Writes a temporary file beside the target, flushes it to the disk and renames it into place,
    // so a crash leaves either the old or the new content, never a torn file. The temporary file is
    // new (see WriteTemporaryText), so nothing is written through a link standing in the folder.
    static FileResult WriteTextAtomically(const std::filesystem::path& iPath, const std::string& iText);
    static FileResult WriteBytesAtomically(const std::filesystem::path& iPath, const std::vector<uint8_t>& iBytes);
    // Writes the text, flushed, to a new file beside iTarget named after it: iTarget's name, ".tmp-"
    // and eight random letters or digits, created exclusively (a name that anything stands at is
    // passed over and left untouched). outTemporary is its path.
    static FileResult WriteTemporaryText(const std::filesystem::path& iTarget, const std::string& iText,
                                         std::filesystem::path& outTemporary);
    // The name that begins every temporary file of iTarget.
    static std::string TemporaryNamePrefix(const std::filesystem::path& iTarget);
    // Replaces iTo when it exists.
    static FileResult Rename(const std::filesystem::path& iFrom, const std::filesystem::path& iTo);
    // A missing file is not an error.
    static FileResult Delete(const std::filesystem::path& iPath);
    static bool Exists(const std::filesystem::path& iPath);
    // Creates the folder and its missing parents.
    static FileResult MakeFolder(const std::filesystem::path& iPath);
};

}  // namespace grim
