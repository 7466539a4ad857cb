// The client of the platform's game service: sign-in once the connection is verified, the one cloud
// save slot and the two leaderboards. Started in the last start-up step; the run state reports each
// run's scores to it and the profile persistence writes the slot. Without a platform it stays
// signed out. Its state lives in the game context.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/platform/SavedGameMetadata.h"
#include "game/player/services/NetworkController.h"

namespace grim {

class IGameService;
class PlayerProfile;
class SessionStats;

class PlatformGameService {
public:
    static constexpr const char* MainSaveFileName = "QV2_Profile";
    static constexpr const char* SaveDescriptionPrefix = "Main save file for player profile ";

    // Subscribes to the network status and signs in at once when the connection is verified.
    static void Initialize();
    static void OnNetworkStatusChanged(NetworkController::Status iStatus);
    // Signs in unless signed in already, signing in, or offline; a successful sign-in reads the slot once.
    static void Connect();
    // Signs out; the next account's slot is read before any save writes it.
    static void Disconnect();
    static bool isPlayerConnected();
    // Set once a read of the opened slot has completed, successfully or not, since the last sign-in.
    static bool firstTimeSnapShotsLoaded();
    static void ShowLeaderboard();
    // Reports the run's total and distance scores while signed in.
    static void ReportLeaderboard(const SessionStats& iSessionStats);
    // Opens the slot and reads it; raises CloudSaveFileStringLoaded with its text, or none.
    static void TryLoadGame();
    // Opens the slot and commits the text with the profile's played time, description and the cover.
    static void TrySaveGame(const std::string& iFileDataText, const PlayerProfile& iProfile);
    // Raised with the slot's text after each completed read (none when it could not be read).
    static CallbackList<const std::optional<std::string>&>& CloudSaveFileStringLoaded();

    // The client the slot is opened, read and written through; null without a platform.
    static IGameService* savedGameClient();
    // Left empty: opening the slot already lets the service keep the copy with the longest play time.
    static void ResolveConflict() {}

    // The metadata committed with a profile's text.
    static SavedGameMetadata SaveMetadata(const PlayerProfile& iProfile);
    // The PNG of the 2 x 2 RGB cover, made once.
    static const std::vector<uint8_t>& GameScreenshot();

    struct State {
        CallbackList<const std::optional<std::string>&> CloudSaveFileStringLoaded;
        CallbackListSubscription mNetworkSubscription;
        bool firstTimeSnapShotsLoaded = false;
        bool mAuthenticating = false;
        // Counts sign-ins and sign-outs, so a completion of an earlier session is dropped.
        int64_t mSession = 0;
        std::vector<uint8_t> mGameScreenshot;
    };

private:
    static IGameService* Service();
};

}  // namespace grim
