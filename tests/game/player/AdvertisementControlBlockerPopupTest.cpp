/*
 * Follows a blocking popup from opening to its completion callback, both by itself and while the
 * ad controller keeps a pointer to it. Ending a blocker only marks it; the next
 * PopupManager::Update closes it and runs the callback, which adds the blocker's name to
 * mCompleted. That list shows which blockers completed, in what order and how often. The tests
 * therefore check the state before and after an Update.
 */
#include "game/player/services/AdvertisementControlBlockerPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/SceneCamera.h"
#include "game/player/services/AdController.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

class AdvertisementControlBlockerPopupTest : public test::PopupFixture {
protected:
    void SetUp() override {
        PopupManager::Initialize(nullptr, nullptr);
        mCamera = MakeGuiCamera();
        mController = mEngine.scene().CreateObject("AdController")->AddComponent<AdController>();
    }
    AdvertisementControlBlockerPopup& OpenBlocker(const std::string& iName) {
        // The name is captured by value because the callback runs in a later Update, when the
        // argument may be gone. The returned reference is good only until the Update that closes
        // or frees the popup.
        return PopupManager::Open<AdvertisementControlBlockerPopup>(mCamera, [this, iName] { mCompleted.push_back(iName); });
    }

    Ref<Camera> mCamera;
    Ref<AdController> mController;
    std::vector<std::string> mCompleted;
};

TEST_F(AdvertisementControlBlockerPopupTest, EndingClosesAtTheNextUpdateThenReportsOnce) {
    // Has to exist before the popup opens, or it would not catch the message logged on creation.
    LogCapture log;
    AdvertisementControlBlockerPopup& blocker = OpenBlocker("first");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Blocked created"));
    EXPECT_EQ(PopupManager::currentPopup()->className(), "AdvertisementControlBlockerPopup");
    PopupManager::Update(0.1f);
    EXPECT_TRUE(PopupManager::isEnabled()) << "it holds until it is ended";

    blocker.EndPopup();
    EXPECT_TRUE(PopupManager::isEnabled()) << "ending only marks it";
    EXPECT_TRUE(mCompleted.empty());
    PopupManager::Update(0.1f);
    EXPECT_FALSE(PopupManager::isEnabled());
    EXPECT_EQ(mCompleted, std::vector<std::string>{"first"});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Blocked disabled"));
    PopupManager::Update(0.1f);
    EXPECT_EQ(mCompleted, std::vector<std::string>{"first"});
}

TEST_F(AdvertisementControlBlockerPopupTest, StoringANewBlockerEndsTheOneOnScreen) {
    AdvertisementControlBlockerPopup& first = OpenBlocker("first");
    mController->SetControlBlockerPopup(&first);
    EXPECT_EQ(mController->controlBlockerPopup(), &first);
    // Storing null still ends the popup held until now. It is only marked here, and the Update
    // below closes it and runs its callback.
    mController->SetControlBlockerPopup(nullptr);
    PopupManager::Update(0.1f);
    EXPECT_EQ(mCompleted, std::vector<std::string>{"first"});
    EXPECT_EQ(mController->controlBlockerPopup(), nullptr);
}

TEST_F(AdvertisementControlBlockerPopupTest, ABlockerAnotherPopupReplacedIsNeverTouchedAgain) {
    AdvertisementControlBlockerPopup& first = OpenBlocker("first");
    mController->SetControlBlockerPopup(&first);
    AdvertisementControlBlockerPopup& second = OpenBlocker("second");
    PopupManager::Update(0.1f);  // frees the replaced one
    // The stored pointer reads as null once the popup is freed, though nobody cleared it.
    // Otherwise storing the second blocker would try to end an object that no longer exists.
    EXPECT_EQ(mController->controlBlockerPopup(), nullptr);
    mController->SetControlBlockerPopup(&second);
    EXPECT_EQ(mController->controlBlockerPopup(), &second);
    PopupManager::Update(0.1f);
    EXPECT_TRUE(PopupManager::isEnabled()) << "the second one was not ended by storing it";
    EXPECT_TRUE(mCompleted.empty()) << "a replaced blocker does not report completion";
}

TEST_F(AdvertisementControlBlockerPopupTest, ThePopupCameraIsTheSceneCamerasOnceTheWorldExists) {
    // The GUI camera from SetUp already exists at this point, so the controller does not fall back
    // on it.
    EXPECT_EQ(mController->popupCamera(), nullptr);
    CommonObjects::SetSceneCamera(std::make_unique<SceneCamera>());
    ASSERT_NE(CommonObjects::sceneCamera(), nullptr);
    EXPECT_EQ(mController->popupCamera(), &CommonObjects::sceneCamera()->camera());
}

}  // namespace
}  // namespace grim
