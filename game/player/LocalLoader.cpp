#include "game/player/LocalLoader.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace grim {

namespace {

void MakeFolder(const std::filesystem::path& iFolder) {
    const FileResult made = Files::MakeFolder(iFolder);
    if (!made) throw GameError("LocalLoader: " + made.message);
}

}  // namespace

std::filesystem::path LocalLoader::GetLocalProfileFolder() const {
    std::string root = DataFolder::Root().generic_string();
    std::replace(root.begin(), root.end(), '\\', '/');
    return std::filesystem::path(root + "/Profile/");
}

std::filesystem::path LocalLoader::FilePath(LoadingType iType) const {
    return GetLocalProfileFolder() / (iType == LoadingType::Backup ? BackupFileName : FileName);
}

std::optional<std::string> LocalLoader::Load(LoadingType iType) const {
    MakeFolder(GetLocalProfileFolder());
    const std::filesystem::path file = FilePath(iType);
    if (!Files::Exists(file)) return std::nullopt;
    std::string text;
    const FileResult read = Files::ReadText(file, text);
    if (!read) {
        Log::Error("LocalLoader: " + read.message);
        return std::string();
    }
    return text;
}

bool LocalLoader::Save(const std::string& iText, bool iKeepBackup, std::string& outError) const {
    const std::filesystem::path folder = GetLocalProfileFolder();
    const FileResult made = Files::MakeFolder(folder);
    if (!made) {
        outError = made.message;
        return false;
    }
    const std::filesystem::path temporary = folder / TemporaryFileName;
    const std::filesystem::path main = FilePath(LoadingType::Normal);
    if (!Proceed(SaveStep::WriteTemporary)) return false;
    // Flushed to the disk before anything moves, so every later stop finds the new text whole.
    FileResult result = Files::WriteText(temporary, iText);
    if (!result) {
        Files::Delete(temporary);
        outError = result.message;
        return false;
    }
    if (!Proceed(SaveStep::RotateToBackup)) return false;
    // The rename replaces the old backup in one step, so there is no moment without one.
    if (!iKeepBackup && Files::Exists(main)) result = Files::Rename(main, FilePath(LoadingType::Backup));
    if (!result) {
        outError = result.message;
        return false;
    }
    if (!Proceed(SaveStep::MoveIntoPlace)) return false;
    result = Files::Rename(temporary, main);
    if (!result) {
        outError = result.message;
        return false;
    }
    return true;
}

}  // namespace grim
