// The profile's files on the device: "PlayerProfile.qvs" and its backup "PlayerProfile.qvs.backup"
// under "/Profile/" in the data folder. A save never leaves the player without a good file: the new
// text is flushed to a temporary file beside them before the old files move.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace grim {

class LocalLoader {
public:
    enum class LoadingType { Normal = 0, Backup = 1 };
    // The steps of a save, in their order.
    enum class SaveStep { WriteTemporary = 0, RotateToBackup = 1, MoveIntoPlace = 2 };

    static constexpr const char* FileName = "PlayerProfile.qvs";
    static constexpr const char* BackupFileName = "PlayerProfile.qvs.backup";
    static constexpr const char* TemporaryFileName = "PlayerProfile.qvs.tmp";

    // The whole text of the file (a UTF-8 byte-order mark dropped); nullopt when it does not exist.
    // A file that exists but cannot be read is logged and gives an empty text. Creates the folder
    // first; throws GameError when it cannot.
    std::optional<std::string> Load(LoadingType iType) const;
    // Writes the text to the temporary file and flushes it, then renames the main file to the backup
    // name (replacing the old backup) unless iKeepBackup, then renames the temporary file into place.
    // iKeepBackup is for a main file that cannot be read: it must not replace a good backup. False
    // with the reason in outError; a failed write leaves both files as they were.
    bool Save(const std::string& iText, bool iKeepBackup, std::string& outError) const;

    // The data folder (backslashes turned into "/") followed by "/Profile/".
    std::filesystem::path GetLocalProfileFolder() const;
    std::filesystem::path FilePath(LoadingType iType) const;

    // Asked before each step of a save; false stops the save there and leaves the files as they are,
    // as a crash would (for tests of what such a stop leaves).
    void SetStepGate(std::function<bool(SaveStep)> iGate) { mStepGate = std::move(iGate); }

private:
    bool Proceed(SaveStep iStep) const { return !mStepGate || mStepGate(iStep); }

    std::function<bool(SaveStep)> mStepGate;
};

}  // namespace grim
