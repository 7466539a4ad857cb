/*
 * Reads and writes whole files through POSIX descriptors, turning a failed open, read, write,
 * flush or close into a message with the path and the system's reason. Both reads share one
 * template that checks the opened descriptor rather than the path, so what was checked is what
 * gets read. Both writes end in one helper that reports success only after the close. A small
 * owner class closes the descriptor on early returns.
 */
#include "engine/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grim {

namespace {
std::string Describe(const std::string& iWhat, const std::filesystem::path& iPath, int iErrno) {
    return iWhat + " " + iPath.string() + ": " + std::strerror(iErrno);
}

// Owns one descriptor and closes it when it goes. Copying is off because two owners would close
// the same number twice.
class Descriptor {
public:
    explicit Descriptor(int iFd) : mFd(iFd) {}
    ~Descriptor() {
        if (mFd >= 0) ::close(mFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return mFd; }
    // The close's own result: a write may only fail there (network file systems, quotas).
    int Close() {
        const int result = ::close(mFd);
        // Cleared even when the close failed, so the destructor does not close a number the system
        // may have given to another file since.
        mFd = -1;
        return result;
    }

private:
    int mFd;
};

// Serves strings and byte vectors alike. outData is emptied first and again after a failure in
// mid-read, so a false return leaves no partial data.
template <typename Buffer>
bool ReadInto(const std::filesystem::path& iPath, size_t iMaxBytes, Buffer& outData, std::string& outError) {
    outData.clear();
    // Non-blocking, so opening a named pipe with no writer returns at once instead of waiting.
    Descriptor file(::open(iPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        outError = Describe("Unable to open", iPath, errno);
        return false;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        outError = Describe("Unable to read", iPath, errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        outError = iPath.string() + " is not a regular file";
        return false;
    }
    const auto announced = static_cast<size_t>(status.st_size);
    if (announced > iMaxBytes) {
        outError = iPath.string() + " holds " + std::to_string(announced) + " bytes, more than the limit of " +
                   std::to_string(iMaxBytes);
        return false;
    }
    // Read to the end rather than to the announced size: a file that grows meanwhile is still bounded.
    outData.resize(announced + 1);
    size_t count = 0;
    for (;;) {
        if (count == outData.size()) {
            if (count > iMaxBytes) break;
            // count is at most iMaxBytes here, so the buffer grows by at least one byte. A 100
            // byte file starts with 101; if that fills, the next size is 101 * 2 + 4096 = 4298, or
            // iMaxBytes + 1 if that is smaller.
            outData.resize(std::min(iMaxBytes + 1, count * 2 + 4096));
        }
        const size_t wanted = outData.size() - count;
        const ssize_t step = ::read(file.get(), outData.data() + count, wanted);
        if (step < 0) {
            if (errno == EINTR) continue;
            outError = Describe("Unable to read", iPath, errno);
            outData.clear();
            return false;
        }
        if (step == 0) break;
        count += static_cast<size_t>(step);
        // A regular file reads short only at its end: the announced size, read short, is the whole
        // file without asking once more.
        if (count == announced && static_cast<size_t>(step) < wanted) break;
    }
    // The one byte of room past the limit tells a file of exactly iMaxBytes from a longer one.
    if (count > iMaxBytes) {
        outError = iPath.string() + " holds more than the limit of " + std::to_string(iMaxBytes) + " bytes";
        outData.clear();
        return false;
    }
    outData.resize(count);
    return true;
}

bool WriteWhole(Descriptor& ioFile, const std::filesystem::path& iPath, const void* iData, size_t iSize, bool iSync,
                std::string& outError) {
    const auto* bytes = static_cast<const char*>(iData);
    size_t written = 0;
    while (written < iSize) {
        const ssize_t step = ::write(ioFile.get(), bytes + written, iSize - written);
        if (step < 0) {
            if (errno == EINTR) continue;
            outError = Describe("Unable to write", iPath, errno);
            return false;
        }
        // write may take less than it was offered; the next round goes on from the first byte not
        // yet taken.
        written += static_cast<size_t>(step);
    }
    if (iSync && ::fsync(ioFile.get()) != 0) {
        outError = Describe("Unable to flush", iPath, errno);
        return false;
    }
    if (ioFile.Close() != 0) {
        outError = Describe("Unable to close", iPath, errno);
        return false;
    }
    return true;
}
}  // namespace

bool RegularFile::Read(const std::filesystem::path& iPath, size_t iMaxBytes, std::string& outData,
                       std::string& outError) {
    return ReadInto(iPath, iMaxBytes, outData, outError);
}

bool RegularFile::Read(const std::filesystem::path& iPath, size_t iMaxBytes, std::vector<uint8_t>& outData,
                       std::string& outError) {
    return ReadInto(iPath, iMaxBytes, outData, outError);
}

bool RegularFile::Write(const std::filesystem::path& iPath, const void* iData, size_t iSize, bool iSync,
                        std::string& outError) {
    Descriptor file(::open(iPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        outError = Describe("Unable to open", iPath, errno);
        return false;
    }
    return WriteWhole(file, iPath, iData, iSize, iSync, outError);
}

bool RegularFile::WriteNew(const std::filesystem::path& iPath, const void* iData, size_t iSize, bool iSync,
                           std::string& outError, bool& outNameTaken) {
    // O_EXCL refuses whatever stands at the name, a dangling link included; O_NOFOLLOW says so twice.
    Descriptor file(::open(iPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    // Taken straight after the open, before another call can change errno. Other failures, such as
    // a missing folder, leave it false.
    outNameTaken = file.get() < 0 && errno == EEXIST;
    if (file.get() < 0) {
        outError = Describe("Unable to create", iPath, errno);
        return false;
    }
    // This call created the name, so after a failed write it is removed again and does not block a
    // later WriteNew.
    if (WriteWhole(file, iPath, iData, iSize, iSync, outError)) return true;
    ::unlink(iPath.c_str());
    return false;
}

}  // namespace grim
