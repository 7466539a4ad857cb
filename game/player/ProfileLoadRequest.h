// The result of reading a profile, locally at start-up or from the cloud save: the profile or
// none, whether it came from the backup file, and why it failed. Loads are synchronous, so only
// Completed and Failed occur.
#pragma once

#include <memory>
#include <string>

#include "game/player/PlayerProfile.h"

namespace grim {

struct ProfileLoadRequest {
    enum class Type { Local = 0, Cloud = 1 };
    enum class Status { None = 0, Loading = 1, Completed = 2, Failed = 3 };
    enum class LoadResult { Ok = 0, UnableToConnect = 1, FileMissing = 2, FileCorrupted = 3, UnableToSerialize = 4 };

    Type type = Type::Local;
    std::unique_ptr<PlayerProfile> profile;
    Status status = Status::None;
    // Meaningful when the status is Failed.
    LoadResult failReason = LoadResult::Ok;
    bool isBackup = false;

    // For the log: "ProfileLoadRequest (Local): Profile is loaded Status: Completed ".
    std::string ToString() const;
};

}  // namespace grim
