// The stand-in for the platform's game service, kept in the data folder: each saved-game slot is
// "cloud/<name>.slot" (the bytes as committed) beside "cloud/<name>.meta.json"; leaderboards are
// "cloud/leaderboards.json", read once and then kept in memory, written compactly once per frame
// that had reports. Nothing larger than it reads back (RegularFile::MaxDataBytes) is written.
// Sign-in succeeds unless the setting gameServiceSignIn is "fail". Operations complete in the Update of a later frame (the engine's
// frame count tells frames apart).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/platform/IGameService.h"

namespace grim {

class Settings;
class Time;

class LocalGameService : public IGameService {
public:
    struct LeaderboardEntry {
        std::string id;
        int64_t best = 0;
        int64_t reports = 0;
    };

    // iFolder defaults to "cloud" in the data folder; it is created on the first commit.
    LocalGameService(const Settings& iSettings, const Time& iTime, std::filesystem::path iFolder = {});
    ~LocalGameService() override;

    void Authenticate(AuthenticateCallback iCallback) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return mAuthenticated; }

    void OpenSlot(const std::string& iName, StatusCallback iCallback) override;
    void ReadSlot(const std::string& iName, ReadCallback iCallback) override;
    void CommitSlot(const std::string& iName, const std::vector<uint8_t>& iBytes, const SavedGameMetadata& iMetadata,
                    StatusCallback iCallback) override;

    void ReportScore(const std::string& iLeaderboardId, int64_t iScore, ReportCallback iCallback) override;
    void ShowLeaderboard() override;

    void Update() override;

    // The stored leaderboards, in id order, for the leaderboard screen.
    std::vector<LeaderboardEntry> Leaderboards() const;
    bool leaderboardScreenOpen() const { return mLeaderboardScreenOpen; }
    void CloseLeaderboard() { mLeaderboardScreenOpen = false; }

    // Letters, digits, '_', '-' and '.', not starting with '.', at most 64 characters.
    static bool IsValidSlotName(const std::string& iName);

private:
    void Later(std::function<void()> iCompletion);
    SavedGameStatus Check(const std::string& iName, bool iMustBeOpen) const;
    SavedGameStatus Commit(const std::string& iName, const std::vector<uint8_t>& iBytes,
                           const SavedGameMetadata& iMetadata);
    // In memory; the file is written once per Update for all the reports of that frame.
    void StoreScore(const std::string& iLeaderboardId, int64_t iScore);
    void WriteLeaderboards();
    // The leaderboard file's document, read on first use.
    struct LeaderboardDocument;
    LeaderboardDocument& Boards() const;

    const Settings& mSettings;
    const Time& mTime;
    std::filesystem::path mFolder;
    bool mAuthenticated = false;
    bool mLeaderboardScreenOpen = false;
    std::set<std::string> mOpenSlots;
    std::vector<std::pair<int64_t, std::function<void()>>> mPending;
    mutable std::unique_ptr<LeaderboardDocument> mBoards;
};

}  // namespace grim
