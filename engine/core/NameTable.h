// Interns names as small integer ids, so per-frame code compares integers instead of strings
// (material properties, animator parameters). Each table numbers its own names from 0; ids are
// stable for the life of the table. Safe from any thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grim {

class NameTable {
public:
    // The id of the name, made on its first use; a name already known costs no allocation.
    int ToId(std::string_view iName);
    // The name of an id; empty for an id never made.
    std::string NameOf(int iId) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view iName) const { return std::hash<std::string_view>()(iName); }
    };

    mutable std::mutex mMutex;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> mIds;
    std::vector<std::string> mNames;
};

}  // namespace grim
