#include "game/player/ProfilePersistenceController.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/framework/TimeManager.h"
#include "game/player/services/PlatformGameService.h"

namespace grim {

ProfileLoadRequest ProfilePersistenceController::LoadProfile() {
    ProfileLoadRequest request;
    request.type = ProfileLoadRequest::Type::Local;
    try {
        const LoadResult main = GetLocalProfile(LocalProfileType::Normal, request.profile);
        if (main == LoadResult::Ok) {
            request.status = ProfileLoadRequest::Status::Completed;
        } else if (GetLocalProfile(LocalProfileType::Backup, request.profile) == LoadResult::Ok) {
            request.status = ProfileLoadRequest::Status::Completed;
            request.isBackup = true;
        } else {
            request.status = ProfileLoadRequest::Status::Failed;
            request.failReason = main;
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("ProfilePersistenceController: unable to open the profile folder: ") + error.what());
        request.profile.reset();
        request.status = ProfileLoadRequest::Status::Failed;
        request.failReason = LoadResult::FileMissing;
    }
    Log::Info(request.ToString());
    return request;
}

ProfilePersistenceController::LoadResult ProfilePersistenceController::GetLocalProfile(LocalProfileType iType,
                                                                                     std::unique_ptr<PlayerProfile>& outProfile) {
    outProfile.reset();
    const bool main = iType == LocalProfileType::Normal;
    const std::optional<std::string> text = mLocalLoader.Load(main ? LocalLoader::LoadingType::Normal : LocalLoader::LoadingType::Backup);
    const LoadResult result = text ? ReadProfileText(*text, outProfile) : LoadResult::FileMissing;
    if (main) mMainFileSound = !text || result == LoadResult::Ok;
    return result;
}

ProfileLoadRequest ProfilePersistenceController::ParseCloudFile(const std::string& iText) const {
    ProfileLoadRequest request;
    request.type = ProfileLoadRequest::Type::Cloud;
    request.failReason = ReadProfileText(iText, request.profile);
    request.status = request.failReason == LoadResult::Ok ? ProfileLoadRequest::Status::Completed : ProfileLoadRequest::Status::Failed;
    return request;
}

ProfilePersistenceController::LoadResult ProfilePersistenceController::ReadProfileText(std::string iText,
                                                                                     std::unique_ptr<PlayerProfile>& outProfile) const {
    outProfile.reset();
    // A byte-order mark reads as if it were absent.
    if (iText.compare(0, 3, "\xEF\xBB\xBF") == 0) iText.erase(0, 3);
    if (iText.empty()) return LoadResult::FileMissing;
    if (CheckFileEncrypted(iText)) {
        std::string plain;
        if (!mEncryptor.Decrypt(iText, plain)) return LoadResult::FileCorrupted;
        iText = std::move(plain);
    }
    return mProfileSerializer.DeserializeProfile(iText, outProfile) ? LoadResult::Ok : LoadResult::UnableToSerialize;
}

bool ProfilePersistenceController::SaveProfile(PlayerProfile& ioProfile, bool iOnlyLocal) {
    ioProfile.mModificationTimestamp = DateTime::UtcNow();
    const float sessionLength = TimeManager::realTimeSinceStartup();
    ioProfile.totalPlayTimeMinutes += (sessionLength - mLastSavedSessionLength) / 60.0f;
    mLastSavedSessionLength = sessionLength;

    std::string text;
    try {
        text = mProfileSerializer.SerializeProfile(ioProfile);
    } catch (const std::exception& error) {
        Log::Error(std::string("Unable to save local profile with exception message:\n") + error.what());
        return false;
    }

    bool saved = false;
    try {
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
