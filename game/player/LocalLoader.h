// The profile's files on the device: "PlayerProfile.qvs" and its backup "PlayerProfile.qvs.backup"
// under "/Profile/" in the data folder. A save never leaves the player without a good file: the new
// text is flushed to a new temporary file beside them ("PlayerProfile.qvs.tmp-" and eight letters or
// digits) before the old files move. The persistence controller drives it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace grim {

class LocalLoader {
public:
    enum class LoadingType { Normal = 0, Backup = 1 };
    // The steps of a save, in their order.
    enum class SaveStep { WriteTemporary = 0, RotateToBackup = 1, MoveIntoPlace = 2 };

    static constexpr const char* FileName = "PlayerProfile.qvs";
    static constexpr const char* BackupFileName = "PlayerProfile.qvs.backup";

    // The whole text of the file (a UTF-8 byte-order mark dropped); nullopt when it does not exist.
    // A file that exists but cannot be read, or is empty, is logged naming it and gives an empty
    // text. Creates the folder first; throws GameError when it cannot.
    std::optional<std::string> Load(LoadingType iType) const;
    // Writes the text to a new temporary file and flushes it, then renames the main file to the
    // backup name (replacing the old backup) unless iKeepBackup, then renames the temporary file into
    // place. iKeepBackup is for a main file that cannot be read: it must not replace a good backup.
    // When the rotation cannot be made (a folder at the backup's name), the main file is replaced all
    // the same and the old backup kept, with a warning. False with the reason in outError, the files
    // as they were, when the folder cannot be made, the text is larger than a start could read back
    // or the temporary file cannot be written or moved into place.
    bool Save(const std::string& iText, bool iKeepBackup, std::string& outError) const;

    // Temporary files a save left behind (regular files, never links), newest first: after a stop
    // between the two renames the newest holds the newest save.
    std::vector<std::filesystem::path> TemporaryFiles() const;
    // The text of one of them; nullopt, logged, when it cannot be read.
    std::optional<std::string> LoadTemporary(const std::filesystem::path& iTemporary) const;
    // Makes a temporary file that reads whole the main file; false with the reason when it cannot.
    bool PromoteTemporary(const std::filesystem::path& iTemporary, std::string& outError) const;

    // The data folder (backslashes turned into "/") followed by "/Profile/".
    std::filesystem::path GetLocalProfileFolder() const;
    std::filesystem::path FilePath(LoadingType iType) const;

    // Asked before each step of a save; false stops the save there and leaves the files as they are,
    // as a crash would (for tests of what such a stop leaves).
    void SetStepGate(std::function<bool(SaveStep)> iGate) { mStepGate = std::move(iGate); }

private:
    bool Proceed(SaveStep iStep) const { return !mStepGate || mStepGate(iStep); }
    // Removes the temporary files earlier saves left behind, so none is ever taken for a newer save.
    void RemoveStaleTemporaryFiles() const;

    std::function<bool(SaveStep)> mStepGate;
};

}  // namespace grim
