/*
 * Hands out temporary folders, keeps them in one list that is deleted at normal program exit, and
 * finds the content pack.
 */
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace grim::test {

namespace {
std::vector<std::filesystem::path>& Created() {
    static std::vector<std::filesystem::path> sCreated;
    static const bool sRegistered = [] {
        // Registered after sCreated is constructed, so at exit this handler runs before the vector
        // is destroyed.
        std::atexit([] {
            std::error_code error;
            for (const auto& path : Created()) std::filesystem::remove_all(path, error);
        });
        return true;
    }();
    (void)sRegistered;
    return sCreated;
}
}  // namespace

std::filesystem::path MakeTempFolder(const std::string& iTag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("grimstride-" + iTag + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    std::filesystem::path path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    Created().push_back(path);
    return path;
}

std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GRIMSTRIDE_ASSETS");
    // When the variable is unset, the path is relative to the working directory.
    return root ? std::filesystem::path(root) : std::filesystem::path("build/assets");
}

}  // namespace grim::test
