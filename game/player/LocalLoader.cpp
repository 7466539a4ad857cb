/*
 * Keeps the profile text in a main file and a backup, and replaces them through a temporary file
 * and renames. A save writes the new text first, then turns the main file into the backup, then
 * moves the new text into place, so a stop at any step leaves at least one complete text behind.
 * After such a stop, TemporaryFiles, LoadTemporary and PromoteTemporary let the caller find the
 * leftover, check it and make it the main file.
 */
#include "game/player/LocalLoader.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace grim {

namespace {

// Throws for Load, which has no other way to report a folder failure; Save calls Files::MakeFolder
// itself because it returns its reason.
void MakeFolder(const std::filesystem::path& iFolder) {
    const FileResult made = Files::MakeFolder(iFolder);
    if (!made) throw GameError("LocalLoader: " + made.message);
}

std::optional<std::string> ReadFile(const std::filesystem::path& iFile) {
    std::string text;
    const FileResult read = Files::ReadText(iFile, text);
    if (!read) {
        Log::Error("LocalLoader: " + read.message);
        return std::nullopt;
    }
    return text;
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
    std::optional<std::string> text = ReadFile(file);
    // An unreadable file becomes an empty text, so that nullopt keeps meaning only that the file
    // does not exist.
    if (!text) return std::string();
    if (text->empty()) Log::Error("LocalLoader: " + file.string() + " is empty");
    return text;
}

bool LocalLoader::Save(const std::string& iText, bool iKeepBackup, std::string& outError) const {
    const std::filesystem::path folder = GetLocalProfileFolder();
    const FileResult made = Files::MakeFolder(folder);
    if (!made) {
        outError = made.message;
        return false;
    }
    const std::filesystem::path main = FilePath(LoadingType::Normal);
    // Written, every later start would refuse the file and fall back to an older one.
    if (iText.size() > RegularFile::MaxDataBytes) {
        outError = "the profile's text of " + std::to_string(iText.size()) + " bytes is more than the " +
                   std::to_string(RegularFile::MaxDataBytes) + " a start can read; " + main.string() + " and its backup stay as they are";
        return false;
    }
    // A gate that stops the save gives false without touching outError.
    if (!Proceed(SaveStep::WriteTemporary)) return false;
    // Flushed to the disk before anything moves, so every later stop finds the new text whole.
    std::filesystem::path temporary;
    FileResult result = Files::WriteTemporaryText(main, iText, temporary);
    if (!result) {
        outError = result.message;
        return false;
    }
    if (!Proceed(SaveStep::RotateToBackup)) return false;
    // The rename replaces the old backup in one step, so there is no moment without one.
    if (!iKeepBackup && Files::Exists(main)) {
        // A failed rotation only warns, since the new text is already on the disk and matters more
        // than a fresh backup.
        if (const FileResult rotated = Files::Rename(main, FilePath(LoadingType::Backup)); !rotated) {
            Log::Warning("LocalLoader: the previous profile cannot become the backup (" + rotated.message +
                         "); the main file is replaced all the same and the old backup stays");
        }
    }
    if (!Proceed(SaveStep::MoveIntoPlace)) return false;
    // Until this rename the main name may be vacant, its file having just become the backup; the
    // newest text then exists only under the temporary name.
    result = Files::Rename(temporary, main);
    if (!result) {
        Files::Delete(temporary);
        outError = result.message;
        return false;
    }
    // Has to come after the rename: earlier, the new text would still carry a temporary name and
    // be deleted with the leftovers.
    RemoveStaleTemporaryFiles();
    return true;
}

std::vector<std::filesystem::path> LocalLoader::TemporaryFiles() const {
    const std::string prefix = Files::TemporaryNamePrefix(FilePath(LoadingType::Normal));
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code error;
    // The error code form does not throw; a folder that cannot be opened gives an empty list, and
    // an error midway ends the search with what was found.
    for (std::filesystem::directory_iterator it(GetLocalProfileFolder(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        // symlink_status: a link at a temporary name is never read, moved or removed.
        if (name.rfind(prefix, 0) != 0 || !std::filesystem::is_regular_file(it->symlink_status(ignored))) continue;
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(it->path(), ignored);
        // A file whose time cannot be read gets the earliest time, so it sorts last and is not
        // taken for the newest save.
        found.emplace_back(ignored ? std::filesystem::file_time_type::min() : written, it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& iLeft, const auto& iRight) { return iLeft.first > iRight.first; });
    std::vector<std::filesystem::path> files;
    for (auto& entry : found) files.push_back(std::move(entry.second));
    return files;
}

std::optional<std::string> LocalLoader::LoadTemporary(const std::filesystem::path& iTemporary) const {
    return ReadFile(iTemporary);
}

// Moves the file straight to the main name without rotating, so the existing backup stays as it
// is. The caller should have read the text whole first, as nothing here checks it.
bool LocalLoader::PromoteTemporary(const std::filesystem::path& iTemporary, std::string& outError) const {
    const FileResult moved = Files::Rename(iTemporary, FilePath(LoadingType::Normal));
    if (!moved) outError = moved.message;
    return static_cast<bool>(moved);
}

void LocalLoader::RemoveStaleTemporaryFiles() const {
    // A file that cannot be deleted is only logged, and the loop goes on with the others.
    for (const std::filesystem::path& stale : TemporaryFiles()) {
        if (const FileResult removed = Files::Delete(stale); !removed) Log::Warning("LocalLoader: " + removed.message);
    }
}

}  // namespace grim
