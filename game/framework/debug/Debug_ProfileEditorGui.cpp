/*
 * Edits the active profile in place from a table of integer fields, followed by buttons for the
 * tutorial step, the characters and saving. Each press writes to the live profile at once, and
 * only the save button here calls for it to be stored. Without a profile just the frame and the
 * back button are drawn.
 */
#include "game/framework/debug/Debug_ProfileEditorGui.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/gui/DebugGui.h"
#include "game/player/CharacterProgression.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {

// A pointer to member names the field, so one loop can edit any int of the profile; step is the
// change per press and y the row's top in pixels.
struct Row {
    const char* name;
    int PlayerProfile::*field;
    int step;
    float y;
};

// Tops are set by hand, with wider gaps between groups. The last label, 80 high from 530, ends at
// 610, where the frame ends and the tutorial button begins.
constexpr Row Rows[] = {
    {"Coins", &PlayerProfile::coins, 10000, 20},
    {"Gems", &PlayerProfile::gems, 100, 70},
    {"Keys", &PlayerProfile::keys, 1, 120},
    {"Magnet", &PlayerProfile::resourcesMagnet, 50, 200},
    {"PotionEnchanter", &PlayerProfile::resourcesPotionEnchanter, 50, 250},
    {"Shield", &PlayerProfile::resourcesShield, 50, 300},
    {"ScoreBoost", &PlayerProfile::resourcesScoreBoost, 50, 350},
    {"Eye", &PlayerProfile::resourcesEye, 100, 400},
    {"Brain", &PlayerProfile::resourcesBrain, 500, 450},
    {"Monster Charges", &PlayerProfile::monsterCharges, 1, 530},
};

using TutorialState = TutorialController::TutorialState;

// Steps to the next number, so the states must be numbered without gaps; Completed or anything
// above it wraps round to Controls.
TutorialState NextTutorialState(TutorialState iState) {
    return iState >= TutorialState::Completed ? TutorialState::Controls : static_cast<TutorialState>(static_cast<int>(iState) + 1);
}

}  // namespace

int Debug_ProfileEditorGui::Step(int iValue, int iStep) {
    // Added in 64 bits, as an int sum could overflow before the clamp. 30 with a step of -50 gives
    // -20 and ends at 0; int's maximum plus 10000 stays at the maximum.
    const int64_t value = static_cast<int64_t>(iValue) + iStep;
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

void Debug_ProfileEditorGui::OnGui(DebugGui& ioGui) {
    const float width = static_cast<float>(ioGui.screenWidth());
    const float height = static_cast<float>(ioGui.screenHeight());
    ioGui.Box({10, 10, 400, 600}, "");
    GuiStyle box = ioGui.style(GuiElement::Box);
    box.alignment = TextAnchor::MiddleLeft;
    box.fontSize = 25;
    ioGui.PushStyle(GuiElement::Box, box);
    if (PlayerProfile* profile = ProfileManager::profile()) {
        const float x = 20;
        for (const Row& row : Rows) {
            // A reference into the profile, so the assignments below change it directly. The label
            // is built before the buttons are read and shows a press on the next pass.
            int& value = profile->*row.field;
            ioGui.Label({x, row.y, 200, 80}, std::string("<size=25> ") + row.name + ": " + std::to_string(value) + "</size>");
            if (ioGui.Button({x + 180, row.y, 35, 35}, "<size=28> + </size>")) value = Step(value, row.step);
            if (ioGui.Button({x + 245, row.y, 35, 35}, "<size=28> - </size>")) value = Step(value, -row.step);
        }
        // Written straight into the profile: no tutorial change is announced.
        if (ioGui.Button({20, 610, 200, 46}, std::string("Tutorial State:\n") + TutorialController::TutorialStateName(profile->tutorialState))) {
            profile->tutorialState = NextTutorialState(profile->tutorialState);
        }
        if (ioGui.Button({20, 666, 200, 46}, "Reset Avatars")) {
            // Drops only the profile's shared references; a character still held elsewhere stays
            // alive.
            profile->characterProgressions = std::vector<std::shared_ptr<CharacterProgression>>();
        }
        if (ioGui.Button({20, 722, 200, 46}, "Save Profile")) ProfileManager::SaveActiveProfile();
    }
    ioGui.PopStyle(GuiElement::Box);
    if (ioGui.Button({width - 220, height - 66, 200, 46}, "Back") && SwitchToMainWindow) SwitchToMainWindow();
}

}  // namespace grim
