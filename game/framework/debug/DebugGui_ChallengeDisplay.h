// The debug list of the active challenges, one line each with its state; in the menu it also shows
// the keys, a skip button per challenge and a back button. The debug challenge window owns it and
// hands it the challenge controller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/DebugPanel.h"
#include "game/player/ChallengeController.h"

namespace grim {

class DebugGui_ChallengeDisplay : public ComponentOf<DebugGui_ChallengeDisplay, DebugPanel> {
public:
    void DisplayChallenges(const ChallengeController::Challenges& iChallenges);
    void OnGui(DebugGui& ioGui) override;

    std::vector<std::string> mChallengesStrings;
    // Pixels added to the list's top-left corner.
    glm::vec2 iPixelPosModifier{0.0f};
    bool menuMode = false;
    // The controller a skip goes to; no skip happens without it.
    ChallengeController* mChallengeController = nullptr;
    std::function<void()> SwitchToMainWindow;
};

}  // namespace grim
