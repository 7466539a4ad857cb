/*
 * Signs the player in to the platform's game service, then reads and writes one cloud save slot
 * and reports run scores. A verified network status leads to Connect, whose success runs
 * TryLoadGame, and the slot's text goes out through CloudSaveFileStringLoaded. Slot work takes two
 * asynchronous steps, open and then read or commit. Sign-in and slot-opening callbacks carry the
 * session number current at their start, and Connect and Disconnect both raise that number, so a
 * late answer cannot change the state of a newer session.
 */
#include "game/player/services/PlatformGameService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/PngEncoder.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextEncoding.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"

namespace grim {

namespace {

// The state lives in the game context, so callbacks that may run after the context is gone go
// through SameSession, which tests that it exists, before they touch this.
PlatformGameService::State& Self() { return GameContext::State<PlatformGameService::State>(); }

// Failures of the service are reported in debug builds only; in other builds they pass silently
// and the callers simply stop.
void DebugError(const std::string& iMessage) {
    if (ApplicationUtils::isDebugBuild()) Log::Error(iMessage);
}

// A completion of this sign-in session still applies; one of an earlier session (signed out since) does not.
bool SameSession(int64_t iSession) { return GameContext::Exists() && Self().mSession == iSession; }

}  // namespace

// Looked up afresh on each use rather than kept, so null has to be expected each time, also inside
// callbacks that run after the platform has gone.
IGameService* PlatformGameService::Service() {
    return Platform::Exists() ? &Platform::Current().gameService() : nullptr;
}

// The platform's game service carries the saved games too.
IGameService* PlatformGameService::savedGameClient() { return Service(); }

CallbackList<const std::optional<std::string>&>& PlatformGameService::CloudSaveFileStringLoaded() {
    return Self().CloudSaveFileStringLoaded;
}

bool PlatformGameService::firstTimeSnapShotsLoaded() { return Self().firstTimeSnapShotsLoaded; }

// The subscription reports changes only, so the current status is also passed in by hand; without
// that, a connection verified before this call would not lead to a sign-in until the status
// changed again.
void PlatformGameService::Initialize() {
    State& self = Self();
    self.mNetworkSubscription = NetworkController::networkStatusChanged().Add(&PlatformGameService::OnNetworkStatusChanged);
    OnNetworkStatusChanged(NetworkController::networkState());
}

// Losing the connection does not sign the player out, and a sign-in that failed is tried again
// when the status next becomes verified.
void PlatformGameService::OnNetworkStatusChanged(NetworkController::Status iStatus) {
    if (iStatus == NetworkController::Status::Verified && !isPlayerConnected()) Connect();
}

bool PlatformGameService::isPlayerConnected() {
    const IGameService* service = Service();
    return service && service->IsAuthenticated();
}

void PlatformGameService::Connect() {
    IGameService* service = Service();
    State& self = Self();
    // The mAuthenticating test keeps a second status change from starting another sign-in while
    // one is running. In the editor no sign-in is attempted.
    if (!service || service->IsAuthenticated() || self.mAuthenticating || !NetworkController::isNetworkVerified() ||
        ApplicationUtils::isEditor()) {
        return;
    }
    // Set before Authenticate is called, so a completion that runs inside the call can still clear
    // it; set afterwards, it would stay true and block later sign-ins.
    self.mAuthenticating = true;
    // With the count at 0 this sign-in is session 1; a Disconnect makes it 2 and the next Connect
    // 3, so a completion still holding 1 is dropped.
    const int64_t session = ++self.mSession;
    service->Authenticate([session](bool iSuccess, const std::string& iMessage) {
        if (!SameSession(session)) return;
        Self().mAuthenticating = false;
        if (iSuccess) {
            // Runs under the session number this sign-in was given, so a sign-out during the load
            // also cancels its result.
            TryLoadGame();
        } else {
            DebugError("PlatformGameService: Autintication fail with message " + iMessage);
        }
    });
}

void PlatformGameService::Disconnect() {
    State& self = Self();
    // Raised first, so completions that arrive during or after the sign-out no longer match. As
    // those can no longer clear mAuthenticating, it is cleared here.
    ++self.mSession;
    self.mAuthenticating = false;
    // Another account may sign in next: its slot must be read before a save may write it.
    self.firstTimeSnapShotsLoaded = false;
    if (IGameService* service = Service(); service && service->IsAuthenticated()) service->SignOut();
}

void PlatformGameService::ShowLeaderboard() {
    if (IGameService* service = Service(); service && service->IsAuthenticated()) service->ShowLeaderboard();
}

// Both scores are sent as separate reports, and their results are only logged: a failed report is
// not repeated.
void PlatformGameService::ReportLeaderboard(const SessionStats& iSessionStats) {
    IGameService* service = Service();
    if (!service || !service->IsAuthenticated()) return;
    // Platform::Current may be used here because Service returned a client, which it does only
    // when a platform exists.
    const Settings& settings = Platform::Current().settings();
    const auto logResult = [](bool iSuccess) { Log::Info(std::string("Score submitted result is ") + (iSuccess ? "True" : "False")); };
    service->ReportScore(settings.Get(SettingKey::LeaderboardBestScore), iSessionStats.totalScore(), logResult);
    service->ReportScore(settings.Get(SettingKey::LeaderboardBestDistance), iSessionStats.distanceScore(), logResult);
}

// A slot that cannot be opened ends the load without raising the event and leaves
// firstTimeSnapShotsLoaded as it was; only a read that completed sets it.
void PlatformGameService::TryLoadGame() {
    IGameService* service = savedGameClient();
    if (!service) return;
    const int64_t session = Self().mSession;
    service->OpenSlot(MainSaveFileName, [session](SavedGameStatus iOpened) {
        if (!SameSession(session)) return;
        if (iOpened != SavedGameStatus::Success) {
            DebugError(std::string("PlatformGameService: Unable to open load file with status: ") + SavedGameStatusName(iOpened));
            return;
        }
        // The client is fetched again because the platform may have gone between the request to
        // open the slot and this answer.
        IGameService* opened = savedGameClient();
        if (!opened) return;
        opened->ReadSlot(MainSaveFileName, [session](SavedGameStatus iRead, const std::vector<uint8_t>& iBytes) {
            if (!SameSession(session)) return;
            std::optional<std::string> text;
            // A successful read of no bytes, as from a slot never written, counts as no text, so
            // listeners get an empty optional and not an empty string.
            if (iRead == SavedGameStatus::Success && !iBytes.empty()) {
                text = TextEncoding::Utf16LeToUtf8(iBytes);
            } else {
                DebugError(std::string("PlatformGameService: Load Save Load Failed with status: ") + SavedGameStatusName(iRead));
            }
            // Set before the event is raised, so a listener that asks firstTimeSnapShotsLoaded
            // already sees the read as done.
            Self().firstTimeSnapShotsLoaded = true;
            Self().CloudSaveFileStringLoaded.Raise(text);
        });
    });
}

// Does not test firstTimeSnapShotsLoaded itself, so a caller that must not overwrite an unread
// slot has to check it beforehand.
void PlatformGameService::TrySaveGame(const std::string& iFileDataText, const PlayerProfile& iProfile) {
    IGameService* service = savedGameClient();
    if (!service) return;
    const int64_t session = Self().mSession;
    // Both are built now: the profile may change before the slot is open.
    std::vector<uint8_t> bytes = TextEncoding::Utf8ToUtf16Le(iFileDataText);
    SavedGameMetadata metadata = SaveMetadata(iProfile);
    // The bytes and metadata are moved into the callback, which owns them until the slot opens;
    // this function's own variables are gone by then.
    service->OpenSlot(MainSaveFileName, [session, bytes = std::move(bytes), metadata = std::move(metadata)](SavedGameStatus iOpened) {
        if (!SameSession(session)) return;
        if (iOpened != SavedGameStatus::Success) {
            DebugError(std::string("PlatformGameService: Unable to open save file with status: ") + SavedGameStatusName(iOpened));
            return;
        }
        IGameService* opened = savedGameClient();
        if (!opened) return;
        // Needs no session check, since it only logs and touches none of the shared state.
        opened->CommitSlot(MainSaveFileName, bytes, metadata, [](SavedGameStatus iCommitted) {
            Log::Info(std::string("Save game written with status : ") + SavedGameStatusName(iCommitted));
        });
    });
}

SavedGameMetadata PlatformGameService::SaveMetadata(const PlayerProfile& iProfile) {
    SavedGameMetadata metadata;
    // The whole span, seconds included; a value that is not a number counts as none.
    const double minutes = std::isfinite(iProfile.totalPlayTimeMinutes) ? iProfile.totalPlayTimeMinutes : 0.0;
    // A negative play time is raised to zero: -3 minutes gives an empty span, while 90.5 gives one
    // hour, 30 minutes and 30 seconds.
    metadata.playedTime = TimeSpan::FromMinutes(std::max(minutes, 0.0));
    // A record of 1200 gives "Main save file for player profile 1200".
    metadata.description = SaveDescriptionPrefix + std::to_string(iProfile.scoreRecord);
    metadata.coverImagePng = GameScreenshot();
    return metadata;
}

// The returned reference points into the game context's state, so it must not be kept beyond the
// context; SaveMetadata copies the bytes.
const std::vector<uint8_t>& PlatformGameService::GameScreenshot() {
    State& self = Self();
    // The pixels a new 2 x 2 picture starts with.
    if (self.mGameScreenshot.empty()) {
        const Texture cover(2, 2);
        self.mGameScreenshot = PngEncoder::Encode(cover.width(), cover.height(), cover.pixels(), true);
    }
    return self.mGameScreenshot;
}

}  // namespace grim
