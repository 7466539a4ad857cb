#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace grim {

namespace {
FileResult Fail(const std::string& iWhat, const std::filesystem::path& iPath, int iErrno) {
    return FileResult::Failure(iWhat + " " + iPath.string() + ": " + std::strerror(iErrno));
}

FileResult ReadAll(const std::filesystem::path& iPath, std::string& outData) {
    outData.clear();
    std::FILE* file = std::fopen(iPath.c_str(), "rb");
    if (!file) return Fail("Unable to open", iPath, errno);
    char buffer[16384];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) outData.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) return Fail("Unable to read", iPath, error);
    return FileResult::Success();
}

FileResult WriteAll(const std::filesystem::path& iPath, const char* iData, size_t iSize) {
    const int fd = ::open(iPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("Unable to open", iPath, errno);
    size_t written = 0;
    while (written < iSize) {
        const ssize_t step = ::write(fd, iData + written, iSize - written);
        if (step < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return Fail("Unable to write", iPath, error);
        }
        written += static_cast<size_t>(step);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return Fail("Unable to flush", iPath, error);
    }
    if (::close(fd) != 0) return Fail("Unable to close", iPath, errno);
    return FileResult::Success();
}

FileResult WriteAtomically(const std::filesystem::path& iPath, const char* iData, size_t iSize) {
    std::filesystem::path temporary = iPath;
    temporary += ".tmp";
    FileResult result = WriteAll(temporary, iData, iSize);
    if (!result) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return result;
    }
    return Files::Rename(temporary, iPath);
}
}  // namespace

FileResult Files::ReadText(const std::filesystem::path& iPath, std::string& outText) {
    FileResult result = ReadAll(iPath, outText);
    if (!result) return result;
    if (outText.size() >= 3 && outText.compare(0, 3, "\xEF\xBB\xBF") == 0) outText.erase(0, 3);
    return result;
}

FileResult Files::WriteText(const std::filesystem::path& iPath, const std::string& iText) {
    return WriteAll(iPath, iText.data(), iText.size());
}

FileResult Files::ReadBytes(const std::filesystem::path& iPath, std::vector<uint8_t>& outBytes) {
    std::string data;
    FileResult result = ReadAll(iPath, data);
    outBytes.assign(data.begin(), data.end());
    return result;
}

FileResult Files::WriteBytes(const std::filesystem::path& iPath, const std::vector<uint8_t>& iBytes) {
    return WriteAll(iPath, reinterpret_cast<const char*>(iBytes.data()), iBytes.size());
}

FileResult Files::WriteTextAtomically(const std::filesystem::path& iPath, const std::string& iText) {
    return WriteAtomically(iPath, iText.data(), iText.size());
}

FileResult Files::WriteBytesAtomically(const std::filesystem::path& iPath, const std::vector<uint8_t>& iBytes) {
    return WriteAtomically(iPath, reinterpret_cast<const char*>(iBytes.data()), iBytes.size());
}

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
    std::filesystem::remove(iPath, error);
    if (error) return FileResult::Failure("Unable to delete " + iPath.string() + ": " + error.message());
    return FileResult::Success();
}

bool Files::Exists(const std::filesystem::path& iPath) {
    std::error_code error;
    return std::filesystem::exists(iPath, error);
}

FileResult Files::MakeFolder(const std::filesystem::path& iPath) {
    std::error_code error;
    std::filesystem::create_directories(iPath, error);
    if (error) return FileResult::Failure("Unable to create " + iPath.string() + ": " + error.message());
    return FileResult::Success();
}

}  // namespace grim
