// Keeps the profile as a local file with one backup and hands the same text to the cloud save.
// ProfileManager owns the one controller and is its only user.
#pragma once

#include "game/player/PlayerProfile.h"
#include "game/player/ProfileLoadRequest.h"

namespace grim {

// [placeholder] no profile file is read or written yet: every load finds no file and every save fails
class ProfilePersistenceController {
public:
    // The local load at start-up: the main file, else the backup.
    ProfileLoadRequest LoadProfile();
    // False when nothing was written.
    bool SaveProfile(PlayerProfile& ioProfile, bool iOnlyLocal);
};

}  // namespace grim
