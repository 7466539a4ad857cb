#include "engine/platform/LocalGameService.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/HookGuard.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextEncoding.h"

namespace grim {

namespace {
constexpr const char* LeaderboardFile = "leaderboards.json";

nlohmann::json ReadLeaderboards(const std::filesystem::path& iFile) {
    if (!Files::Exists(iFile)) return nlohmann::json::object();
    std::string text;
    if (const FileResult read = Files::ReadText(iFile, text); !read) {
        Log::Error("LocalGameService: " + read.message + "; the leaderboards start empty");
        return nlohmann::json::object();
    }
    nlohmann::json document;
    std::string error = "not an object";
    if (!JsonReader::Parse(text, document, error) || !document.is_object()) {
        Log::Warning("LocalGameService: " + iFile.string() + " is malformed (" + error + "); the leaderboards start empty");
        return nlohmann::json::object();
    }
    return document;
}

// A count or score beyond 64 bits is refused with a warning rather than wrapped.
int64_t IntegerOr(const nlohmann::json& iObject, const char* iKey, int64_t iFallback) {
    const auto it = iObject.find(iKey);
    if (it == iObject.end()) return iFallback;
    int64_t value = iFallback;
    if (!JsonReader::ToInteger(*it, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value)) {
        Log::Warning(std::string("LocalGameService: \"") + iKey + "\" of a leaderboard is not a 64-bit integer and is ignored");
    }
    return value;
}

// Compact: indentation once made a 12 MB file 17 MB, past what is read back.
std::string Dump(const nlohmann::json& iDocument) {
    return iDocument.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// A file is written only when it can be read back.
FileResult CheckReadable(const std::filesystem::path& iFile, size_t iSize) {
    if (iSize <= RegularFile::MaxDataBytes) return FileResult::Success();
    return FileResult::Failure(iFile.string() + " would hold " + std::to_string(iSize) + " bytes, more than the " +
                               std::to_string(RegularFile::MaxDataBytes) + " it is read back with; it stays as it was");
}
}  // namespace

struct LocalGameService::LeaderboardDocument {
    nlohmann::json boards;
    // The boards changed since the file was written, each with what it held before (none: absent).
    std::map<std::string, std::optional<nlohmann::json>> unwritten;
    // The reports answered once the change is written, with their answer when it is already known.
    std::vector<std::pair<ReportCallback, std::optional<bool>>> waiting;
};

LocalGameService::LocalGameService(const Settings& iSettings, const Time& iTime, std::filesystem::path iFolder)
    : mSettings(iSettings), mTime(iTime), mFolder(iFolder.empty() ? DataFolder::Path("cloud") : std::move(iFolder)) {}

LocalGameService::~LocalGameService() = default;

LocalGameService::LeaderboardDocument& LocalGameService::Boards() const {
    if (!mBoards) mBoards = std::make_unique<LeaderboardDocument>(LeaderboardDocument{ReadLeaderboards(mFolder / LeaderboardFile), {}, {}});
    return *mBoards;
}

bool LocalGameService::IsValidSlotName(const std::string& iName) {
    if (iName.empty() || iName.size() > 64 || iName[0] == '.') return false;
    return std::all_of(iName.begin(), iName.end(), [](char iCharacter) {
        return (iCharacter >= 'a' && iCharacter <= 'z') || (iCharacter >= 'A' && iCharacter <= 'Z') ||
               (iCharacter >= '0' && iCharacter <= '9') || iCharacter == '_' || iCharacter == '-' || iCharacter == '.';
    });
}

void LocalGameService::Later(std::function<void()> iCompletion) {
    mPending.emplace_back(mTime.frameCount(), std::move(iCompletion));
}

void LocalGameService::Update() {
    // Completions may ask for more; those wait for a frame after this one.
    std::vector<std::function<void()>> due;
    const int64_t frame = mTime.frameCount();
    for (auto it = mPending.begin(); it != mPending.end();) {
        if (it->first < frame) {
            due.push_back(std::move(it->second));
            it = mPending.erase(it);
        } else {
            ++it;
        }
    }
    // One failing callback must not swallow the completions after it.
    for (auto& completion : due) HookGuard::Run(completion);
    WriteLeaderboards();
}

void LocalGameService::Authenticate(AuthenticateCallback iCallback) {
    Later([this, callback = std::move(iCallback)] {
        if (mSettings.Get(SettingKey::GameServiceSignIn) == "fail") {
            mAuthenticated = false;
            if (callback) callback(false, "Sign-in refused (gameServiceSignIn is \"fail\")");
            return;
        }
        mAuthenticated = true;
        if (callback) callback(true, "");
    });
}

void LocalGameService::SignOut() {
    mAuthenticated = false;
    mOpenSlots.clear();
    mLeaderboardScreenOpen = false;
}

SavedGameStatus LocalGameService::Check(const std::string& iName, bool iMustBeOpen) const {
    if (!mAuthenticated) return SavedGameStatus::NotAuthenticated;
    if (!IsValidSlotName(iName)) return SavedGameStatus::BadName;
    if (iMustBeOpen && mOpenSlots.count(iName) == 0) return SavedGameStatus::NotOpened;
    return SavedGameStatus::Success;
}

void LocalGameService::OpenSlot(const std::string& iName, StatusCallback iCallback) {
    Later([this, iName, callback = std::move(iCallback)] {
        const SavedGameStatus status = Check(iName, false);
        if (status == SavedGameStatus::Success) mOpenSlots.insert(iName);
        if (callback) callback(status);
    });
}

void LocalGameService::ReadSlot(const std::string& iName, ReadCallback iCallback) {
    Later([this, iName, callback = std::move(iCallback)] {
        SavedGameStatus status = Check(iName, true);
        std::vector<uint8_t> bytes;
        const std::filesystem::path file = mFolder / (iName + ".slot");
        if (status == SavedGameStatus::Success && Files::Exists(file)) {
            const FileResult read = Files::ReadBytes(file, bytes);
            if (!read) {
                Log::Error("LocalGameService: " + read.message);
                status = SavedGameStatus::IoError;
                bytes.clear();
            }
        }
        if (callback) callback(status, bytes);
    });
}

void LocalGameService::CommitSlot(const std::string& iName, const std::vector<uint8_t>& iBytes,
                                  const SavedGameMetadata& iMetadata, StatusCallback iCallback) {
    Later([this, iName, bytes = iBytes, metadata = iMetadata, callback = std::move(iCallback)] {
        SavedGameStatus status = Check(iName, true);
        if (status == SavedGameStatus::Success) status = Commit(iName, bytes, metadata);
        if (callback) callback(status);
    });
}

SavedGameStatus LocalGameService::Commit(const std::string& iName, const std::vector<uint8_t>& iBytes,
                                         const SavedGameMetadata& iMetadata) {
    nlohmann::json meta = {{"playedTimeMinutes", iMetadata.playedTime.TotalMinutes()},
                           {"description", iMetadata.description},
                           {"coverImagePng", TextEncoding::Base64Encode(iMetadata.coverImagePng)}};
    const std::filesystem::path slot = mFolder / (iName + ".slot");
    const std::string metaText = Dump(meta);
    FileResult result = CheckReadable(slot, iBytes.size());
    if (result) result = CheckReadable(mFolder / (iName + ".meta.json"), metaText.size());
    if (result) result = Files::MakeFolder(mFolder);
    if (result) result = Files::WriteBytesAtomically(slot, iBytes);
    if (result) result = Files::WriteTextAtomically(mFolder / (iName + ".meta.json"), metaText);
    if (!result) {
        Log::Error("LocalGameService: " + result.message);
        return SavedGameStatus::IoError;
    }
    return SavedGameStatus::Success;
}

void LocalGameService::ReportScore(const std::string& iLeaderboardId, int64_t iScore, ReportCallback iCallback) {
    Later([this, iLeaderboardId, iScore, callback = std::move(iCallback)] {
        // Every report is answered, in order, once the frame's reports are written in one write.
        std::optional<bool> refused;
        if (!mAuthenticated) {
            refused = false;
        } else if (iLeaderboardId.empty()) {
            Log::Warning("LocalGameService: a score was reported to an empty leaderboard id (the setting is empty)");
            refused = false;
        } else {
            StoreScore(iLeaderboardId, iScore);
        }
        Boards().waiting.emplace_back(callback, refused);
    });
}

void LocalGameService::StoreScore(const std::string& iLeaderboardId, int64_t iScore) {
    LeaderboardDocument& document = Boards();
    nlohmann::json& boards = document.boards;
    // Kept to be put back when the file cannot take the change, so memory and file agree.
    if (document.unwritten.count(iLeaderboardId) == 0) {
        const auto found = boards.find(iLeaderboardId);
        document.unwritten[iLeaderboardId] = found == boards.end() ? std::nullopt : std::optional<nlohmann::json>(*found);
    }
    nlohmann::json& board = boards[iLeaderboardId];
    if (!board.is_object()) board = nlohmann::json::object();
    board["best"] = std::max(IntegerOr(board, "best", iScore), iScore);
    const int64_t reports = IntegerOr(board, "reports", 0);
    if (reports == std::numeric_limits<int64_t>::max()) {
        Log::Warning("LocalGameService: the report count of a leaderboard is at its maximum and stays there");
    }
    board["reports"] = reports == std::numeric_limits<int64_t>::max() ? reports : reports + 1;
}

void LocalGameService::WriteLeaderboards() {
    if (!mBoards || mBoards->waiting.empty()) return;
    LeaderboardDocument& document = *mBoards;
    FileResult result = FileResult::Success();
    if (!document.unwritten.empty()) {
        const std::filesystem::path file = mFolder / LeaderboardFile;
        const std::string text = Dump(document.boards);
        result = CheckReadable(file, text.size());
        if (result) result = Files::MakeFolder(mFolder);
        if (result) result = Files::WriteTextAtomically(file, text);
    }
    if (!result) {
        Log::Error("LocalGameService: " + result.message);
        for (auto& [id, previous] : document.unwritten) {
            if (previous) {
                document.boards[id] = std::move(*previous);
            } else {
                document.boards.erase(id);
            }
        }
    }
    document.unwritten.clear();
    std::vector<std::pair<ReportCallback, std::optional<bool>>> waiting;
    waiting.swap(document.waiting);
    for (auto& report : waiting) {
        const bool stored = report.second.value_or(static_cast<bool>(result));
        if (report.first) HookGuard::Run([&report, stored] { report.first(stored); });
    }
}

void LocalGameService::ShowLeaderboard() {
    if (!mAuthenticated) return;
    mLeaderboardScreenOpen = true;
    Log::Info("LocalGameService: leaderboard screen opened");
}

std::vector<LocalGameService::LeaderboardEntry> LocalGameService::Leaderboards() const {
    std::vector<LeaderboardEntry> entries;
    for (const auto& [id, board] : Boards().boards.items()) {
        if (!board.is_object()) continue;
        LeaderboardEntry entry;
        entry.id = id;
        entry.best = IntegerOr(board, "best", 0);
        entry.reports = IntegerOr(board, "reports", 0);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace grim
