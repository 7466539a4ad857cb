// The local game service's leaderboard screen: while the game has asked to show it, a debug panel
// lists each leaderboard's best score and how many scores were reported, with a button that closes
// it. The app puts it on a scene object of its own when the local stand-in serves the game.
#pragma once

#include "engine/gui/DebugPanel.h"

namespace grim {

class LocalGameService;

class LeaderboardPanel : public ComponentOf<LeaderboardPanel, DebugPanel> {
public:
    LeaderboardPanel() = default;
    explicit LeaderboardPanel(LocalGameService& iService) : mService(&iService) {}

    void OnGui(DebugGui& ioGui) override;

private:
    LocalGameService* mService = nullptr;
};

}  // namespace grim
