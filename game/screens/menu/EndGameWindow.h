// The end-of-run screen: the window of the switcher's state EndGameMenu, opened with a finished
// run's statistics. The window switcher builds it once and hands it the statistics before showing it.
#pragma once

#include <functional>
#include <memory>

#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

class SessionStats;

// [placeholder] the score, the challenges, the keys and the bottom panel arrive with the end-of-run screen
class EndGameWindow : public ResourceBarWindow {
public:
    EndGameWindow(SceneObject& iRoot, StateSwitch iStateSwitch, std::function<void()> iStartSession, MainMenuGui& iMainMenuGui);

    // The statistics to show, set before the window is switched to.
    void LoadSessionStats(std::shared_ptr<SessionStats> iSessionStats) { mSessionStats = std::move(iSessionStats); }
    const std::shared_ptr<SessionStats>& sessionStats() const { return mSessionStats; }

protected:
    std::function<void()> mStartSession;
    std::shared_ptr<SessionStats> mSessionStats;
};

}  // namespace grim
