// What the avatars window's tests share: the character widgets' fixture with the sound catalogue on
// the recording audio backend, the world's runner, the free characters owned, and a window built
// on a menu root of its own whose state switch is recorded (and hides it, as the switcher would).
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Touch.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RootGameScript.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/screens/menu/AvatarDisplay.h"
#include "game/screens/menu/AvatarsWindow.h"
#include "game/screens/menu/AvatarsWindowAvatarDisplay.h"
#include "game/screens/menu/AvatarsWindowAvatarIcon.h"
#include "game/screens/menu/AvatarsWindowAvatarSlider.h"
#include "game/screens/menu/MainMenuGui.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim::test {

// Members are destroyed in reverse order, so the window goes first, while the menu root, the menu
// and the switch list it was built against still exist. Keep mWindow declared last.
class AvatarsWindowFixture : public CharacterWindowFixture {
protected:
    using Slider = AvatarsWindow::AvatarSlider;
    using Icon = AvatarsWindow::AvatarIcon;

    // The order matters: the runner is built on the scene camera, so the camera is registered
    // first, and the profile is validated before the window that reads ownership from it.
    AvatarsWindowFixture() {
        Database::Sound().Initialize();
        SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
        PopupManager::Initialize({}, {});
        CommonObjects::SetSceneCamera(std::make_unique<SceneCamera>());
        CommonObjects::SetRunnerController(std::make_unique<RoadRunner>(*CommonObjects::sceneCamera()));
        // The free and included characters are owned, as after any load with the world built.
        GameContext::State<CommonObjects::State>().isObjectsInitialized = true;
        ProfileManager::ValidateProfile();
        mMenuRoot = mEngine.scene().CreateObject("Main Menu Root");
        // mWindow is still null while this constructor runs, so the callback may be called with
        // another state only after it has returned.
        mWindow = std::make_unique<AvatarsWindow>(
            *mMenuRoot,
            [this](MainMenuGui::State iState) {
                mSwitches.push_back(iState);
                // As the switcher does: another state hides this window.
                if (iState != MainMenuGui::State::Avatars) mWindow->SetEnable(false);
            },
            mMenu);
        // Tests start hidden, so they can change the profile, the roster or the screen size before
        // Show.
        mWindow->SetEnable(false);
    }

    void Show() { mWindow->SetEnable(true); }
    Camera& WindowCamera() const { return *mWindow->guiCamera(); }
    // Goes through screen space and back, so a world point reaches the window as the ray a finger
    // there would give.
    Ray RayAt(const glm::vec3& iWorld) const { return WindowCamera().ScreenPointToRay(WindowCamera().WorldToScreenPoint(iWorld)); }
    void Tap(const glm::vec3& iWorld) { mWindow->OnInputClick(RayAt(iWorld)); }
    // The assertion leaves just this helper, not the calling test. It fails when the display's
    // mode has no button.
    void TapButton() {
        ASSERT_NE(mWindow->avatarDisplay().actionButton(), nullptr);
        Tap(mWindow->avatarDisplay().actionButton()->bounds().center);
    }
    // The position is where the touch ended, which is what decides whether the swipe lies on an
    // icon.
    void Swipe(InterpretedAction iAction, const glm::vec3& iWorld) {
        Touch touch;
        touch.phase = TouchPhase::Ended;
        touch.position = glm::vec2(WindowCamera().WorldToScreenPoint(iWorld));
        mWindow->OnInterpretedAction(touch, iAction);
    }
    // yPosition is the row's top edge, so half an icon height below it is the middle of the icons.
    // The finger is not lifted: the caller ends the drag with OnInputEnded.
    void DragRow(Slider& ioSlider, float iFrom, float iTo) {
        const float y = ioSlider.yPosition() - ioSlider.iconHeight() / 2.0f;
        ioSlider.OnInputBegan(RayAt({iFrom, y, 0.0f}));
        ioSlider.OnInputDrag(RayAt({iTo, y, 0.0f}));
    }
    // A missing name is recorded as a failure and the first icon stands in for it, since a
    // reference must be returned. The row must hold at least one icon.
    const Icon& IconOf(const Slider& iSlider, const std::string& iName) {
        for (const auto& icon : iSlider.icons()) {
            if (icon->characterData().characterName == iName) return *icon;
        }
        ADD_FAILURE() << iName << " has no icon";
        return *iSlider.icons().front();
    }
    // Loads the profile again through the persistence controller, so it shows what was saved and
    // not what is merely in memory.
    static std::unique_ptr<PlayerProfile> Saved() {
        return GameContext::State<ProfileManager::State>().mProfilePersistenceController.LoadProfile().profile;
    }
    static RoadRunner& Runner() { return *CommonObjects::runnerController(); }
    static float Height(const CharacterAvatar& iAvatar) {
        float highest = -std::numeric_limits<float>::infinity();
        float lowest = std::numeric_limits<float>::infinity();
        CharacterWindowUI::AvatarDisplay::ScanTransformHierarchy(iAvatar.transform(), highest, lowest);
        return highest - lowest;
    }
    // The clips played since the last call, in order.
    std::vector<std::string> TakeSounds() {
        // The cast is unchecked and relies on the test systems running on the null backend.
        auto& backend = static_cast<NullAudioBackend&>(mSystems.audio().backend());
        std::vector<std::string> clips;
        for (const AudioPlayRecord& play : backend.plays()) clips.push_back(play.clip);
        // Clearing makes each call report just the sounds since the previous one, so a test can
        // also call this to discard earlier ones.
        backend.ClearPlays();
        return clips;
    }
    // A hidden arrow has its renderer switched off while its object may stay active, so the
    // renderer is what must be asked.
    static bool ArrowShown(const Ref<SceneObject>& iArrow) { return iArrow->GetComponent<MeshRenderer>()->enabled(); }

    GameManager mManager;
    MainMenuGui mMenu{[] {}};
    Ref<SceneObject> mMenuRoot;
    std::vector<MainMenuGui::State> mSwitches;
    std::unique_ptr<AvatarsWindow> mWindow;
};

}  // namespace grim::test
