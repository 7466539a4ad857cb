// The one test of being online and the owner of the verified network time. The root script
// initializes it when it is created and updates it every frame, in game and popup mode alike.
#pragma once

#include "game/player/services/NetworkTime.h"

namespace grim {

// [placeholder] no reachability checker or network time exists yet: the game is never online
class NetworkController {
public:
    static void Initialize();
    static void Update();
    // True while the reachability checker reports a verified connection.
    static bool isNetworkVerified();
    static const NetworkTime& networkTime();

    struct State {
        NetworkTime networkTime;
    };
};

}  // namespace grim
