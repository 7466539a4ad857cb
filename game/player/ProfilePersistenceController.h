// Keeps the profile as a local file with one backup, reads the cloud save's text and the encrypted
// text of old files. ProfileManager owns the one controller and is its only user.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/player/Encryptor.h"
#include "game/player/LocalLoader.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileLoadRequest.h"
#include "game/player/ProfileSerializer.h"

namespace grim {

class ProfilePersistenceController {
public:
    enum class LocalProfileType { Normal = 0, Backup = 1 };
    using LoadResult = ProfileLoadRequest::LoadResult;

    // The local load at start-up: the main file, else (when it is missing, as a stop between the
    // save's two renames leaves it) the newest save in progress that reads whole and is not older
    // than the backup, which becomes the main file, else the backup. The log names the file read and
    // every file that does not read. A folder that cannot be made is logged and reads as no file, so
    // start-up goes on with a new profile.
    ProfileLoadRequest LoadProfile();
    LoadResult GetLocalProfile(LocalProfileType iType, std::unique_ptr<PlayerProfile>& outProfile);
    // The cloud save's text read as a file's: a request of type Cloud.
    ProfileLoadRequest ParseCloudFile(const std::string& iText) const;
    // Stamps the modification time and the play time, then writes the local file, and the cloud slot
    // unless iOnlyLocal, while signed in once the slot's first read has completed. False, logged,
    // when the profile could not be turned into text or the local file not written.
    bool SaveProfile(PlayerProfile& ioProfile, bool iOnlyLocal);
    // True when the text does not begin with "<?xml": the encrypted form of old files.
    static bool CheckFileEncrypted(const std::string& iText);

    LocalLoader& localLoader() { return mLocalLoader; }

private:
    // The newest temporary file of a save that stopped before its move into place.
    bool LoadInterruptedSave(std::unique_ptr<PlayerProfile>& outProfile);
    // A file's or the cloud's text to a profile: decrypted when encrypted, then converted.
    LoadResult ReadProfileText(std::string iText, std::unique_ptr<PlayerProfile>& outProfile) const;

    LocalLoader mLocalLoader;
    Encryptor mEncryptor;
    ProfileSerializer mProfileSerializer;
    // Time since start-up at the last save, so each save adds only the time since the previous one.
    float mLastSavedSessionLength = 0.0f;
    // Whether the main file on disk reads as a profile (or is missing); unknown until a load or save.
    std::optional<bool> mMainFileSound;
};

}  // namespace grim
