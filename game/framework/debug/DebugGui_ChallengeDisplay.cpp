/*
 * Turns the challenges into text once and draws that text on every GUI pass. The lines are a
 * snapshot: a challenge that changes state shows it only after DisplayChallenges runs again, as it
 * does after a skip.
 */
#include "game/framework/debug/DebugGui_ChallengeDisplay.h"

#include <cmath>

#include "engine/gui/DebugGui.h"
#include "game/player/Challenge.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"

namespace grim {

void DebugGui_ChallengeDisplay::DisplayChallenges(const ChallengeController::Challenges& iChallenges) {
    // Cleared before the null test, so passing no list empties the display.
    mChallengesStrings.clear();
    if (!iChallenges) return;
    for (const std::shared_ptr<Challenge>& challenge : *iChallenges) {
        if (!challenge) continue;
        mChallengesStrings.push_back(std::string(challenge->descriptionKey()) + " : " +
                                     (challenge->completed ? "<color=green>Completed</color>" : "InProgress"));
    }
}

void DebugGui_ChallengeDisplay::OnGui(DebugGui& ioGui) {
    // Leaves before the style is pushed, so push and pop stay paired.
    if (mChallengesStrings.empty()) return;
    const float width = static_cast<float>(ioGui.screenWidth());
    const float height = static_cast<float>(ioGui.screenHeight());
    GuiStyle box = ioGui.style(GuiElement::Box);
    box.alignment = TextAnchor::MiddleCenter;
    box.fontSize = 25;
    ioGui.PushStyle(GuiElement::Box, box);
    const float lines = static_cast<float>(mChallengesStrings.size());
    const float x = std::floor(width / 2.0f - 250.0f) + iPixelPosModifier.x;
    // Half of the lines' total height, at 50 pixels each; the title row is not counted. Three
    // lines on 1920 x 1080 without a modifier start at x 710, y 465, and the first line sits at
    // 515.
    const float y = std::floor(height / 2.0f - lines * 25.0f) + iPixelPosModifier.y;
    ioGui.Box({x, y, 200, 50}, "Challenges");
    const PlayerProfile* profile = ProfileManager::profile();
    if (menuMode && profile) ioGui.Box({x + 200, y, 150, 50}, "Keys: " + std::to_string(profile->keys));
    // A press is only noted in the loop, because DisplayChallenges rebuilds the very list the loop
    // walks.
    int skipped = -1;
    for (size_t i = 0; i < mChallengesStrings.size(); ++i) {
        const float lineY = y + 50.0f * static_cast<float>(i + 1);
        ioGui.Box({x, lineY, 500, 50}, mChallengesStrings[i]);
        if (menuMode && ioGui.Button({x + 500, lineY, 60, 50}, "Skip")) skipped = static_cast<int>(i);
    }
    ioGui.PopStyle(GuiElement::Box);
    ChallengeController* challenges = mChallengeController;
    if (skipped >= 0 && challenges) {
        challenges->SkipChallenge(skipped);
        DisplayChallenges(challenges->activeChallenges());
    }
    if (menuMode && ioGui.Button({width - 220, height - 70, 200, 50}, "Back") && SwitchToMainWindow) SwitchToMainWindow();
}

}  // namespace grim
