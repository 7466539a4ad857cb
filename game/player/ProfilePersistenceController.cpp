/*
 * Moves the player profile between memory and its stored copies: a main local file, a backup and,
 * when signed in, a cloud slot. Loading tries the main file, then a temporary file left by a
 * stopped save, then the backup, and each text goes through ReadProfileText, which decrypts where
 * needed and parses. Saving stamps the profile, serializes it once and gives the same text to the
 * local file and the cloud. Loads and saves share mMainFileSound, which tells the loader whether
 * the main file must be kept from replacing the backup.
 */
#include "game/player/ProfilePersistenceController.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/framework/TimeManager.h"
#include "game/player/services/PlatformGameService.h"

namespace grim {

ProfileLoadRequest ProfilePersistenceController::LoadProfile() {
    ProfileLoadRequest request;
    request.type = ProfileLoadRequest::Type::Local;
    try {
        const LoadResult main = GetLocalProfile(LocalProfileType::Normal, request.profile);
        const std::filesystem::path mainFile = mLocalLoader.FilePath(LocalLoader::LoadingType::Normal);
        if (main == LoadResult::Ok) {
            request.status = ProfileLoadRequest::Status::Completed;
            Log::Info("ProfilePersistenceController: the profile was read from " + mainFile.string());
        } else if (!Files::Exists(mainFile) && LoadInterruptedSave(request.profile)) {
            // Reached only when the main file is absent. One that exists but does not read goes on
            // to the backup, and the temporary files are not looked at.
            request.status = ProfileLoadRequest::Status::Completed;
        } else if (GetLocalProfile(LocalProfileType::Backup, request.profile) == LoadResult::Ok) {
            request.status = ProfileLoadRequest::Status::Completed;
            request.isBackup = true;
            Log::Info("ProfilePersistenceController: the profile was read from the backup " +
                      mLocalLoader.FilePath(LocalLoader::LoadingType::Backup).string());
        } else {
            request.status = ProfileLoadRequest::Status::Failed;
            // The main file's result is the one reported, although the backup was tried last.
            request.failReason = main;
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("ProfilePersistenceController: unable to open the profile folder: ") + error.what());
        // The throw can come after a profile was filled in, so it is dropped to keep Failed paired
        // with a null profile.
        request.profile.reset();
        request.status = ProfileLoadRequest::Status::Failed;
        request.failReason = LoadResult::FileMissing;
    }
    Log::Info(request.ToString());
    return request;
}

// Takes the first temporary file that parses, so the order in which the loader lists them decides.
// outProfile is filled on true and null on false.
bool ProfilePersistenceController::LoadInterruptedSave(std::unique_ptr<PlayerProfile>& outProfile) {
    for (const std::filesystem::path& temporary : mLocalLoader.TemporaryFiles()) {
        const std::optional<std::string> text = mLocalLoader.LoadTemporary(temporary);
        if (!text || ReadProfileText(*text, outProfile) != LoadResult::Ok) {
            Log::Warning("ProfilePersistenceController: " + temporary.string() + " is not a whole save; it is not taken");
            continue;
        }
        // Only the newest save counts: one older than the backup was left by an earlier stop.
        std::unique_ptr<PlayerProfile> backup;
        if (GetLocalProfile(LocalProfileType::Backup, backup) == LoadResult::Ok &&
            backup->mModificationTimestamp > outProfile->mModificationTimestamp) {
            // Gives up instead of trying the next file; LoadProfile then reads the backup itself.
            // Equal timestamps do not get here, so the temporary file wins a tie, and a backup
            // that does not read cannot rule it out.
            outProfile.reset();
            return false;
        }
        Log::Info("ProfilePersistenceController: the main file is missing; the profile was read from the save in progress " +
                  temporary.string() + ", which becomes the main file");
        std::string error;
        if (!mLocalLoader.PromoteTemporary(temporary, error)) {
            Log::Error("ProfilePersistenceController: " + error + "; the next save writes the main file");
        }
        // Holds even if the promotion failed: the main file then counts as still missing, which is
        // treated as sound.
        mMainFileSound = true;
        return true;
    }
    outProfile.reset();
    return false;
}

// Besides reading, a call for the Normal file refreshes mMainFileSound; a call for the backup
// leaves it alone.
ProfilePersistenceController::LoadResult ProfilePersistenceController::GetLocalProfile(LocalProfileType iType,
                                                                                     std::unique_ptr<PlayerProfile>& outProfile) {
    outProfile.reset();
    const bool main = iType == LocalProfileType::Normal;
    const LocalLoader::LoadingType type = main ? LocalLoader::LoadingType::Normal : LocalLoader::LoadingType::Backup;
    const std::optional<std::string> text = mLocalLoader.Load(type);
    const LoadResult result = text ? ReadProfileText(*text, outProfile) : LoadResult::FileMissing;
    // No text at all counts as sound, since there is no bad file to keep away from the backup. A
    // text that is empty or does not parse counts as unsound.
    if (main) mMainFileSound = !text || result == LoadResult::Ok;
    // An empty or unreadable file was named by the loader already.
    if (text && !text->empty() && result != LoadResult::Ok) {
        Log::Error("ProfilePersistenceController: " + mLocalLoader.FilePath(type).string() + " does not read as a profile: " +
                   (result == LoadResult::FileCorrupted ? "it is neither XML nor the legacy encrypted form that the settings can read"
                                                        : "its XML is not a profile of this form"));
    }
    return result;
}

// Leaves mMainFileSound alone, because cloud text says nothing about the local file. failReason is
// set on success too, to Ok.
ProfileLoadRequest ProfilePersistenceController::ParseCloudFile(const std::string& iText) const {
    ProfileLoadRequest request;
    request.type = ProfileLoadRequest::Type::Cloud;
    request.failReason = ReadProfileText(iText, request.profile);
    request.status = request.failReason == LoadResult::Ok ? ProfileLoadRequest::Status::Completed : ProfileLoadRequest::Status::Failed;
    return request;
}

// Takes the text by value because it is edited in place. The mark must go before the encryption
// check, which looks at the very first characters and would take marked XML for the encrypted
// form.
ProfilePersistenceController::LoadResult ProfilePersistenceController::ReadProfileText(std::string iText,
                                                                                     std::unique_ptr<PlayerProfile>& outProfile) const {
    outProfile.reset();
    // A byte-order mark reads as if it were absent.
    if (iText.compare(0, 3, "\xEF\xBB\xBF") == 0) iText.erase(0, 3);
    // Tested after the mark is removed, so a file holding nothing but the mark also counts as
    // missing. Left to go on, an empty text would be sent to the decryptor.
    if (iText.empty()) return LoadResult::FileMissing;
    if (CheckFileEncrypted(iText)) {
        std::string plain;
        if (!mEncryptor.Decrypt(iText, plain)) return LoadResult::FileCorrupted;
        iText = std::move(plain);
    }
    return mProfileSerializer.DeserializeProfile(iText, outProfile) ? LoadResult::Ok : LoadResult::UnableToSerialize;
}

// The timestamp and play time change before anything can fail and stay changed when the save
// fails. The result covers the local file only; a cloud failure is just logged.
bool ProfilePersistenceController::SaveProfile(PlayerProfile& ioProfile, bool iOnlyLocal) {
    ioProfile.mModificationTimestamp = DateTime::UtcNow();
    const float sessionLength = TimeManager::realTimeSinceStartup();
    // Seconds to minutes: with 120 at the last save and 300 now, 3 minutes are added. The mark
    // then moves to 300 even if the write fails, as those minutes are already in the profile.
    ioProfile.totalPlayTimeMinutes += (sessionLength - mLastSavedSessionLength) / 60.0f;
    mLastSavedSessionLength = sessionLength;

    std::string text;
    try {
        // Done before any file is touched, so a failure here leaves both the local files and the
        // cloud slot as they were.
        text = mProfileSerializer.SerializeProfile(ioProfile);
    } catch (const std::exception& error) {
        Log::Error(std::string("Unable to save local profile with exception message:\n") + error.what());
        return false;
    }

    bool saved = false;
    try {
        // Asks whether the optional holds a value, not whether that value is true. The read below
        // is made only for its effect on mMainFileSound, which makes the dereference in the Save
        // call valid; the profile read is thrown away.
        if (!mMainFileSound) {
            std::unique_ptr<PlayerProfile> onDisk;
            GetLocalProfile(LocalProfileType::Normal, onDisk);
        }
        std::string error;
        // A main file that does not read must not replace the backup, which may be the player's only good copy.
        saved = mLocalLoader.Save(text, !*mMainFileSound, error);
        if (saved) {
            mMainFileSound = true;
        } else {
            Log::Error("Unable to save local profile with exception message:\n" + error);
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Unable to save local profile with exception message:\n") + error.what());
    }
    // Only once the signed-in account's slot has been read, so a save never overwrites a copy unseen.
    if (!iOnlyLocal && PlatformGameService::isPlayerConnected() && PlatformGameService::firstTimeSnapShotsLoaded()) {
        // Runs even when the local write failed, so the cloud may hold a newer profile than the
        // disk.
        try {
            PlatformGameService::TrySaveGame(text, ioProfile);
        } catch (const std::exception& error) {
            Log::Error(std::string("Unable to save cloud profile with exception message:\n") + error.what());
        }
    }
    return saved;
}

bool ProfilePersistenceController::CheckFileEncrypted(const std::string& iText) { return iText.compare(0, 5, "<?xml") != 0; }

}  // namespace grim
