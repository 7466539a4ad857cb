/*
 * Connects the platform's reachability status to the game's own listeners and to the network time.
 * The wiring is kept in the game context's state, and Update has no effect until Initialize has
 * run. A status change travels from the platform's list through the relay to networkStatusChanged,
 * where the network time is one of the listeners.
 */
#include "game/player/services/NetworkController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/framework/GameContext.h"

namespace grim {

void NetworkController::Initialize() {
    State& self = GameContext::State<State>();
    if (!self.mRoot) self.mRoot = Engine::Current().scene().CreateObject("Network Root");
    if (Platform::Exists()) {
        Platform& platform = Platform::Current();
        self.mCheckerRelay = platform.reachability().statusChanged().Add(
            [](Status iStatus) { GameContext::State<State>().networkStatusChanged.Raise(iStatus); });
        self.networkTime.Attach(&platform.http(), platform.settings().Get(SettingKey::TimeAddress));
    }
    self.mTimeSubscription = self.networkStatusChanged.Add(
        [](Status iStatus) { GameContext::State<State>().networkTime.OnNetworkStatusChanged(iStatus); });
    // Set before the call below, since Update does nothing while it is false. That first Update
    // reaches the network time at once if the status is already verified, without waiting for a
    // change.
    self.mInitialized = true;
    Update();
}

void NetworkController::Update() {
    State& self = GameContext::State<State>();
    if (self.mInitialized && isNetworkVerified()) self.networkTime.Update();
}

NetworkController::Status NetworkController::networkState() {
    // Offline without a platform keeps isNetworkVerified false, so Update then leaves the network
    // time alone.
    return Platform::Exists() ? Platform::Current().reachability().status() : Status::Offline;
}

bool NetworkController::isNetworkVerified() { return networkState() == Status::Verified; }

const NetworkTime& NetworkController::networkTime() { return GameContext::State<State>().networkTime; }

CallbackList<NetworkController::Status>& NetworkController::networkStatusChanged() {
    return GameContext::State<State>().networkStatusChanged;
}

}  // namespace grim
