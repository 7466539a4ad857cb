/*
 * Wraps RegularFile and std::filesystem so that errors come back as FileResult values. Text and
 * byte variants share the same private helpers and differ only in how they pass the data. The
 * atomic writes chain WriteTemporary, Rename and, if the rename fails, Delete. The std::filesystem
 * calls use their error_code forms, which report a failed operation without throwing.
 */
#include "engine/platform/Files.h"

#include <random>
#include <string_view>

#include "engine/core/RegularFile.h"

namespace grim {

namespace {
FileResult ReadAll(const std::filesystem::path& iPath, std::string& outData) {
    std::string error;
    if (!RegularFile::Read(iPath, RegularFile::MaxDataBytes, outData, error)) return FileResult::Failure(error);
    return FileResult::Success();
}

FileResult WriteAll(const std::filesystem::path& iPath, const char* iData, size_t iSize) {
    std::string error;
    if (!RegularFile::Write(iPath, iData, iSize, true, error)) return FileResult::Failure(error);
    return FileResult::Success();
}

// Tries random names until one can be created. outTemporary is set before each try, so after a
// failure it names a file that this call did not complete; use it only on success.
FileResult WriteTemporary(const std::filesystem::path& iTarget, const char* iData, size_t iSize,
                          std::filesystem::path& outTemporary) {
    // The names need only differ from what stands in the folder, not be secret.
    thread_local std::mt19937_64 sGenerator{std::random_device{}()};
    constexpr std::string_view Characters = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int Tries = 64;
    std::string error;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        // For "profile.json" this gives a name like "profile.json.tmp-k3x09abz".
        std::string name = Files::TemporaryNamePrefix(iTarget) + "-";
        for (int letter = 0; letter < 8; ++letter) name += Characters[sGenerator() % Characters.size()];
        // The same folder as the target, because a rename cannot move a file to another file
        // system.
        outTemporary = iTarget.parent_path() / name;
        bool taken = false;
        if (RegularFile::WriteNew(outTemporary, iData, iSize, true, error, taken)) return FileResult::Success();
        // Only a taken name is worth another try; any other error would most likely meet the next
        // name as well.
        if (!taken) return FileResult::Failure(error);
    }
    return FileResult::Failure("Unable to create a temporary file beside " + iTarget.string() + ": every name tried is taken");
}

FileResult WriteAtomically(const std::filesystem::path& iPath, const char* iData, size_t iSize) {
    std::filesystem::path temporary;
    FileResult result = WriteTemporary(iPath, iData, iSize, temporary);
    if (!result) return result;
    // The target is touched only here, once the new content is complete; until then the old file
    // stands unchanged.
    result = Files::Rename(temporary, iPath);
    // The outcome of this clean-up is ignored, so the caller gets the rename's error.
    if (!result) Files::Delete(temporary);
    return result;
}
}  // namespace

FileResult Files::ReadText(const std::filesystem::path& iPath, std::string& outText) {
    FileResult result = ReadAll(iPath, outText);
    if (!result) return result;
    // Removes one mark at most: the five bytes EF BB BF 69 64 become "id". Shorter texts are left
    // alone.
    if (outText.size() >= 3 && outText.compare(0, 3, "\xEF\xBB\xBF") == 0) outText.erase(0, 3);
    return result;
}

FileResult Files::WriteText(const std::filesystem::path& iPath, const std::string& iText) {
    return WriteAll(iPath, iText.data(), iText.size());
}

FileResult Files::ReadBytes(const std::filesystem::path& iPath, std::vector<uint8_t>& outBytes) {
    std::string data;
    FileResult result = ReadAll(iPath, data);
    // Runs before the caller can see the result, so a failed read replaces the old content of
    // outBytes too.
    outBytes.assign(data.begin(), data.end());
    return result;
}

FileResult Files::WriteBytes(const std::filesystem::path& iPath, const std::vector<uint8_t>& iBytes) {
    // Reading any object's bytes through a char pointer is allowed, so no copy is needed.
    return WriteAll(iPath, reinterpret_cast<const char*>(iBytes.data()), iBytes.size());
}

FileResult Files::WriteTextAtomically(const std::filesystem::path& iPath, const std::string& iText) {
    return WriteAtomically(iPath, iText.data(), iText.size());
}

FileResult Files::WriteBytesAtomically(const std::filesystem::path& iPath, const std::vector<uint8_t>& iBytes) {
    return WriteAtomically(iPath, reinterpret_cast<const char*>(iBytes.data()), iBytes.size());
}

FileResult Files::WriteTemporaryText(const std::filesystem::path& iTarget, const std::string& iText,
                                     std::filesystem::path& outTemporary) {
    return WriteTemporary(iTarget, iText.data(), iText.size(), outTemporary);
}

// WriteTemporary builds its names from this, so code that looks for leftover temporary files can
// match on the same prefix.
std::string Files::TemporaryNamePrefix(const std::filesystem::path& iTarget) { return iTarget.filename().string() + ".tmp"; }

FileResult Files::Rename(const std::filesystem::path& iFrom, const std::filesystem::path& iTo) {
    std::error_code error;
    std::filesystem::rename(iFrom, iTo, error);
    if (error) {
        return FileResult::Failure("Unable to rename " + iFrom.string() + " to " + iTo.string() + ": " +
                                   error.message());
    }
    return FileResult::Success();
}

FileResult Files::Delete(const std::filesystem::path& iPath) {
    std::error_code error;
    // remove returns false without setting an error when nothing is there, so only the error is
    // looked at. An empty folder is removed as well.
    std::filesystem::remove(iPath, error);
    if (error) return FileResult::Failure("Unable to delete " + iPath.string() + ": " + error.message());
    return FileResult::Success();
}

bool Files::Exists(const std::filesystem::path& iPath) {
    std::error_code error;
    // An error also gives false, so false can mean that the path could not be examined.
    return std::filesystem::exists(iPath, error);
}

FileResult Files::MakeFolder(const std::filesystem::path& iPath) {
    std::error_code error;
    // A folder that already exists sets no error, so repeated calls succeed.
    std::filesystem::create_directories(iPath, error);
    if (error) return FileResult::Failure("Unable to create " + iPath.string() + ": " + error.message());
    return FileResult::Success();
}

}  // namespace grim
