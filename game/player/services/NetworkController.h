// The one test of being online and the owner of the verified network time. The root script
// initializes it when it is created and updates it every frame, in game and popup mode alike. The
// reachability checker is the platform's; without a platform the game is never online.
#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/platform/ReachabilityChecker.h"
#include "game/player/services/NetworkTime.h"

namespace grim {

class SceneObject;

class NetworkController {
public:
    using Status = ReachabilityChecker::Status;

    // Creates "Network Root", relays the checker's status changes, points the network time at the
    // settings' time address, then updates once.
    static void Initialize();
    // Updates the network time while the connection is verified.
    static void Update();
    // True while the reachability checker reports a verified connection.
    static bool isNetworkVerified();
    static Status networkState();
    static const NetworkTime& networkTime();
    // Raised with the checker's status on every change.
    static CallbackList<Status>& networkStatusChanged();

    struct State {
        Ref<SceneObject> mRoot;
        CallbackList<Status> networkStatusChanged;
        NetworkTime networkTime;
        CallbackListSubscription mCheckerRelay;
        CallbackListSubscription mTimeSubscription;
        bool mInitialized = false;
    };
};

}  // namespace grim
