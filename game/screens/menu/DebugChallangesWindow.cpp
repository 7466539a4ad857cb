/*
 * Opens the challenge list on a debug panel whenever the window is enabled and hands it its
 * controller and its offset.
 */
#include "game/screens/menu/DebugChallangesWindow.h"

#include "engine/render/Screen.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/debug/DebugGui_ChallengeDisplay.h"
#include "game/player/ProfileManager.h"

namespace grim {

DebugChallangesWindow::DebugChallangesWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : DebugPanelWindow(&iRoot, std::move(iStateSwitch), iMainMenuGui) {}

void DebugChallangesWindow::OnEnable() {
    Ref<DebugGui_ChallengeDisplay> display = ShowPanel<DebugGui_ChallengeDisplay>("RunFinalizationSuperState Challenge Display");
    ChallengeController* challenges = CommonObjects::challengeController();
    // Without a controller or a profile the list stays unfilled, but the panel still opens.
    if (challenges && ProfileManager::profile()) display->DisplayChallenges(challenges->activeChallenges());
    display->menuMode = true;
    display->mChallengeController = challenges;
    // Scales with the screen: a height of 1000 pixels gives -200.
    display->iPixelPosModifier = glm::vec2(0.0f, -0.2f * static_cast<float>(Screen::height()));
}

}  // namespace grim
