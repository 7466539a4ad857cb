// What the character and monster window tests share: the whole game in the test process at the
// menu (so selections reach the runner and purchases reach the saved file), the two windows shown
// afresh at a tutorial step, taps through a window's camera, the sounds played and the saved profile.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Ray.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/player/LocalLoader.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/CharacterWindow.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/screens/menu/MonsterWindow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"
#include "game/world/Database.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"

namespace grim::test {

class AvatarWindowsFixture : public testing::Test {
public:
    using State = MainMenuGui::State;
    using TutorialState = TutorialController::TutorialState;
    using Highlight = TutorialInteractWithElementPopup;

    void SetUp() override {
        ASSERT_TRUE(mGame.StepUntilMenu());
        // Past the splash, which holds the main window's tutorial starts.
        for (int i = 0; i < 10; ++i) mGame.Step();
        PopupManager::DisablePopup();
    }

    MenuSuperState& menuState() const {
        return *dynamic_cast<MenuSuperState*>(mGame.runtime().gameManager()->GameStatesProcessors(GameManager::GameState::Menu));
    }
    MainMenuGui& menu() const { return menuState().mainMenuGui(); }
    CharacterWindowUI::CharacterWindow& characters() const {
        return dynamic_cast<CharacterWindowUI::CharacterWindow&>(*menu().window(State::Avatars));
    }
    CharacterWindowUI::MonsterWindow& monsters() const { return dynamic_cast<CharacterWindowUI::MonsterWindow&>(*menu().window(State::Monsters)); }
    static PlayerProfile& Profile() { return *ProfileManager::profile(); }
    static const CharacterData& Data(const std::string& iName) { return *Database::Characters().GetCharacterData(iName); }
    static void Own(const std::string& iName) {
        if (!ProfileManager::GetCharacterPurchased(iName)) ProfileManager::AddPurchasedCharacter(Data(iName));
    }

    // The window shown afresh at the step, from another window, with no popup left over.
    void Show(State iWindow, TutorialState iStep) {
        // A popup's ending may open the next one.
        while (PopupManager::currentPopup()) PopupManager::DisablePopup();
        ProfileManager::SetTutorialState(iStep);
        menu().SetState(State::Options);
        menu().SetState(iWindow);
    }
    static Ray TapAt(const MenuWindow& iWindow, const glm::vec3& iWorld) {
        const Camera& camera = *iWindow.guiCamera();
        return camera.ScreenPointToRay(camera.WorldToScreenPoint(iWorld));
    }
    static Highlight* CurrentHighlight() { return dynamic_cast<Highlight*>(PopupManager::currentPopup()); }
    // Frames of the whole game: popups advance, or the shown window when none is open.
    void StepSeconds(float iSeconds) {
        for (int i = 0; i < static_cast<int>(iSeconds * 60.0f); ++i) mGame.Step();
    }
    // How often a clip has played since start-up.
    static int Plays(const std::string& iClip) {
        int count = 0;
        for (const AudioPlayRecord& play : dynamic_cast<NullAudioBackend&>(AudioSystem::Find()->backend()).plays()) count += play.clip == iClip;
        return count;
    }
    static constexpr const char* SwitchClip = "gui-button-switch1";
    static constexpr const char* UnlockClip = "gui-avatar-unlock1";
    static std::string SavedProfile() { return ReadFile((DataFolder::Root() / "Profile" / LocalLoader::FileName).string()); }

    InProcessGame mGame{""};
};

}  // namespace grim::test
