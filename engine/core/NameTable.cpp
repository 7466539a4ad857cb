/*
 * Keeps a map from name to id and a list from id to name, both under one mutex.
 */
#include "engine/core/NameTable.h"

namespace grim {

int NameTable::ToId(std::string_view iName) {
    std::lock_guard lock(mMutex);
    auto found = mIds.find(iName);
    if (found != mIds.end()) return found->second;
    // The id is the index the name is about to take in mNames.
    const int id = static_cast<int>(mNames.size());
    mNames.emplace_back(iName);
    mIds.emplace(std::string(iName), id);
    return id;
}

std::string NameTable::NameOf(int iId) const {
    std::lock_guard lock(mMutex);
    if (iId < 0 || static_cast<size_t>(iId) >= mNames.size()) return {};
    return mNames[static_cast<size_t>(iId)];
}

}  // namespace grim
