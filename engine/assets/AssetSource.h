// What a loader gets for one file: the asset path (without extension), the extension, the bytes and
// the database (for assets the file references).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace grim {

class AssetDatabase;

struct AssetSource {
    const std::string& path;
    // Lower case, with the dot (".wav").
    const std::string& extension;
    const std::vector<uint8_t>& bytes;
    AssetDatabase& database;
    // The file itself (loaders that read a settings file beside it).
    const std::filesystem::path& file;

    // The last element of the path.
    std::string name() const {
        const size_t slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
};

}  // namespace grim
