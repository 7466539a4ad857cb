/*
 * Builds the challenge panel anew each time the window is enabled and fills it from the active
 * challenges. The panel lives until OnDisable resets its owner, so nothing on it carries over to
 * the next showing.
 */
#include "game/framework/debug/DebugChallangesWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/framework/CommonObjects.h"
#include "game/framework/debug/DebugGui_ChallengeDisplay.h"
#include "game/player/ProfileManager.h"

namespace grim {

DebugChallangesWindow::DebugChallangesWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : MenuWindow(std::move(iStateSwitch), iMainMenuGui), mRoot(iRoot) {}

void DebugChallangesWindow::OnEnable() {
    mPanelObject = OwnedSceneObject(Engine::Current().scene().CreateObject("RunFinalizationSuperState Challenge Display"));
    mPanelObject->transform().SetParent(&mRoot.transform(), false);
    Ref<DebugGui_ChallengeDisplay> display = mPanelObject->AddComponent<DebugGui_ChallengeDisplay>();
    // The handler captures this window, which owns the panel.
    display->SwitchToMainWindow = [this] { mStateSwitch(MainMenuGui::State::Main); };
    ChallengeController* challenges = CommonObjects::challengeController();
    if (challenges && ProfileManager::profile()) display->DisplayChallenges(challenges->activeChallenges());
    display->menuMode = true;
    // Moves the list up by a fifth of the screen, as GUI y grows downwards: -216 pixels at a
    // height of 1080.
    display->iPixelPosModifier = glm::vec2(0.0f, -0.2f * static_cast<float>(Screen::height()));
}

}  // namespace grim
