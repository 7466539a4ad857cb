/*
 * Reads the network state afresh on every GUI pass and draws it as boxes above a column of
 * buttons. Nothing is cached, so a change of connection shows on the next pass. The ad buttons
 * pass the request to the ad controller, and the result comes back through a callback that only
 * writes to the log.
 */
#include "game/framework/debug/Debug_NetworkStatusGui.h"

#include "engine/core/Log.h"
#include "engine/gui/DebugGui.h"
#include "game/player/services/AdController.h"
#include "game/player/services/NetworkController.h"

namespace grim {

namespace {
std::string TimeText(const DateTime& iTime) { return iTime.Format("yyyy-MM-dd HH:mm:ss"); }
}  // namespace

void Debug_NetworkStatusGui::OnGui(DebugGui& ioGui) {
    const float width = static_cast<float>(ioGui.screenWidth());
    const float height = static_cast<float>(ioGui.screenHeight());
    GuiStyle box = ioGui.style(GuiElement::Box);
    box.alignment = TextAnchor::MiddleCenter;
    box.fontSize = 25;
    ioGui.PushStyle(GuiElement::Box, box);
    // Rows are 5 pixels apart: 80 + 46 + 5 puts the next at 131, and 131 + 138 + 5 the one after
    // at 274. Changing a height means moving all the rows below.
    ioGui.Box({230, 80, 300, 46},
              std::string("Network Status: ") + (NetworkController::isNetworkVerified() ? "<color=green>Online</color>" : "<color=red>Offline</color>"));
    box.fontSize = 18;
    // A second push of the same element for the smaller font, so Box needs two pops at the end.
    ioGui.PushStyle(GuiElement::Box, box);
    const NetworkTime& time = NetworkController::networkTime();
    // The verified time is turned into local time while the network time stays in UTC: two hours
    // ahead of UTC, 12:00 shows as 14:00.
    ioGui.Box({230, 131, 300, 138}, "Network UTC: \n" + TimeText(time.networkUTC()) + "\nLocal UTC: \nVerified Time: \n" +
                                        TimeText(time.verifiedNetworkTime().ToLocalTime()));
    GuiStyle button = ioGui.style(GuiElement::Button);
    button.alignment = TextAnchor::MiddleCenter;
    button.fontSize = 25;
    ioGui.PushStyle(GuiElement::Button, button);
    ioGui.Button({230, 274, 300, 46}, "Cloud Save UI");
    ioGui.Button({230, 325, 300, 46}, "Show Ads Test Screen");
    AdController* ads = mAdController;
    // The button comes before the null test so that it is drawn even without a controller. The
    // callback captures nothing and so does not depend on this panel still existing.
    if (ioGui.Button({230, 376, 300, 46}, "Show Ads Interstitial") && ads) {
        ads->ShowInterstitial(AdController::Placement::Unspecified,
                              [](bool iClicked) { Log::Info(std::string("ShowInterstitial Callback. Clicked ") + (iClicked ? "True" : "False")); });
    }
    if (ioGui.Button({230, 427, 300, 46}, "Show Ads RewardedVideo") && ads) {
        ads->ShowRewardedVideo(AdController::Placement::Unspecified,
                               [](bool iWatched) { Log::Info(std::string("RewardedVideo Callback. Watched ") + (iWatched ? "True" : "False")); });
    }
    ioGui.PopStyle(GuiElement::Button);
    ioGui.PopStyle(GuiElement::Box);
    ioGui.PopStyle(GuiElement::Box);
    if (ioGui.Button({width - 220, height - 66, 200, 46}, "Back") && SwitchToMainWindow) SwitchToMainWindow();
}

}  // namespace grim
