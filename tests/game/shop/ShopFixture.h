// What the shop and suggestion tests share on top of the popup fixture: a new active profile saved
// into a folder of the test's own, a small localization table, the pictures of the suggestion rows,
// a GUI camera, an ad controller over one scripted network, and a platform whose connection is
// verified or offline as the test asks (its opener only records the addresses it is handed).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoggingUrlOpener.h"
#include "engine/platform/Platform.h"
#include "game/framework/GameContext.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/CommonObjects.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/AdController.h"
#include "game/player/services/IAdsProvider.h"
#include "game/player/services/NetworkController.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/framework/gui/PopupFixture.h"
#include "tests/game/player/ScriptedHttpClient.h"
#include "tests/support/ScriptedRewardedAds.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class ShopFixture : public PopupFixture {
protected:
    ShopFixture() {
        DataFolder::SetRoot(MakeTempFolder("data"));
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        WriteText("Localization/Localization.csv",
                  "Key,English\n"
                  "Popop_NoInternetNotification,No internet\n"
                  "PopUp_GemTutorialReward,You got {gemCount} gems! {gemCount} gems!\n"
                  "Popup_Suggestion_Header_Gems,Not enough gems\n"
                  "Popup_Suggestion_Header_Required,required\n"
                  "Popup_Suggestion_Action_Run_GatherGems,Find gems on the road\n"
                  "Button_OK,OK\n"
                  // The rows' titles and the free row's timer line as the pack has them: a debug
                  // build's longer placeholder for a missing key would move the rows' middle column.
                  "Button_ChestTimerText,FREE IN\n"
                  "ShopWindow_ChestWood_UpperText,WOODEN CHEST\n"
                  "ShopWindow_ChestSilver_UpperText,SILVER CHEST\n"
                  "ShopWindow_ChestGold_UpperText,GOLDEN CHEST\n");
        TextManager::Initialize();
        PopupManager::Initialize({}, {});
        for (const char* picture : {"Buttons/Button_New_Blue", "Buttons/Button_New_GreenWide", "Popup Gui/Suggestion_Separator",
                                    "Shop Gui/Chest_Wood", "Shop Gui/Chest_Iron", "Shop Gui/Chest_Gold", "Icons/Icon_Movie",
                                    "Icons/Icon_NoWiFi", "Icons/Icon_SocialLike", "Icons/Icon_RateGame", "Icons/Icon_Potion",
                                    "Icons/Icon_Potion_Whiteframe", "Icons/Icon_Key", "Icons/Icon_Key_Whiteframe",
                                    "Icons/Resources/QV2-resource-brain-t2", "Popup Gui/ChestGlow_3", "Shop Gui/InAppIcon/InAppIcon_1"}) {
            WriteTexture(std::string("Gui/Prorotype/") + picture, 64, 64);
        }
        WriteMaterial(ResourceUtils::GetMaterialLocation(ResourceUtils::MaterialType::GuiColorAlpha));
        mCamera = MakeGuiCamera();
        auto ads = std::make_unique<ScriptedRewardedAds>();
        mAds = ads.get();
        std::vector<std::unique_ptr<IAdsProvider>> providers;
        providers.push_back(std::move(ads));
        Ref<AdController> controller = mEngine.scene().CreateObject("AdController")->AddComponent<AdController>();
        controller->Initialize(std::move(providers));
        CommonObjects::SetAdController(controller);
    }

    // A platform with the store and social addresses; online waits until the connection is verified.
    void StartPlatform(bool iOnline) {
        ASSERT_TRUE(Files::WriteText(DataFolder::Path("settings.json"),
                                     R"({"timeAddress": "http://time.test/", "storeAddress": "https://store.test/game",)"
                                     R"( "socialAddress": "https://social.test/page"})"));
        Platform::Parts parts;
        auto http = std::make_unique<ScriptedHttpClient>();
        http->autoDate = "Tue, 15 Nov 1994 08:12:31 GMT";
        parts.http = std::move(http);
        auto device = std::make_unique<ScriptedDeviceNetwork>();
        device->reachable = iOnline;
        parts.device = std::move(device);
        mPlatform = std::make_unique<Platform>(mTime, true, std::move(parts));
        NetworkController::Initialize();
        for (int i = 0; i < 30 && iOnline && !NetworkController::isNetworkVerified(); ++i) {
            mTime.Advance(1.0f / 60.0f);
            mPlatform->Update();
            NetworkController::Update();
        }
        ASSERT_EQ(NetworkController::isNetworkVerified(), iOnline);
    }
    const std::vector<std::string>& OpenedAddresses() const { return dynamic_cast<LoggingUrlOpener&>(mPlatform->urlOpener()).opened(); }

    static PlayerProfile& Profile() { return *ProfileManager::profile(); }
    static std::unique_ptr<PlayerProfile> Saved() {
        return GameContext::State<ProfileManager::State>().mProfilePersistenceController.LoadProfile().profile;
    }

    Ref<Camera> mCamera;
    ScriptedRewardedAds* mAds = nullptr;
    Time mTime;
    std::unique_ptr<Platform> mPlatform;
};

}  // namespace grim::test
