// The platform's game service as the game holds it: sign-in, one or more named saved-game slots
// (opened, read as bytes, committed with bytes and metadata), leaderboards and their screen. Every
// operation completes on a later frame, in Update, as a real service's callbacks do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/SavedGameMetadata.h"
#include "engine/platform/SavedGameStatus.h"

namespace grim {

class IGameService {
public:
    using AuthenticateCallback = std::function<void(bool iSuccess, const std::string& iMessage)>;
    using StatusCallback = std::function<void(SavedGameStatus iStatus)>;
    using ReadCallback = std::function<void(SavedGameStatus iStatus, const std::vector<uint8_t>& iBytes)>;
    using ReportCallback = std::function<void(bool iSuccess)>;

    virtual ~IGameService() = default;

    virtual void Authenticate(AuthenticateCallback iCallback) = 0;
    // At once; slots opened before must be opened again after the next sign-in.
    virtual void SignOut() = 0;
    virtual bool IsAuthenticated() const = 0;

    // Opens the slot, creating it empty when it does not exist.
    virtual void OpenSlot(const std::string& iName, StatusCallback iCallback) = 0;
    virtual void ReadSlot(const std::string& iName, ReadCallback iCallback) = 0;
    virtual void CommitSlot(const std::string& iName, const std::vector<uint8_t>& iBytes,
                            const SavedGameMetadata& iMetadata, StatusCallback iCallback) = 0;

    virtual void ReportScore(const std::string& iLeaderboardId, int64_t iScore, ReportCallback iCallback) = 0;
    virtual void ShowLeaderboard() = 0;

    // Called once per frame on the main thread: completes the operations asked for in earlier frames.
    virtual void Update() = 0;
};

}  // namespace grim
