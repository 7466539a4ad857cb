// What the menu tests share: the widget fixture's engine, context and asset root with the pictures
// and curves of the resource bar and the buttons' badge, a phone-shaped screen and a new active
// profile, so the window switcher builds every window without a missing asset.
#pragma once

#include <string>

#include "engine/render/Screen.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/GuiButtonIndicator.h"
#include "game/screens/menu/MenuResourceIndicator.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim::test {

class MenuFixture : public WidgetFixture {
protected:
    static constexpr int ScreenWidth = 540;
    static constexpr int ScreenHeight = 960;

    MenuFixture() {
        Screen::SetSize(ScreenWidth, ScreenHeight);
        WriteTexture(MenuResourceIndicator::CloseButtonTextureLocation, 128, 128);
        for (const char* icon : {"Icon_Potion", "Icon_Gem", "Icon_Key"}) WriteTexture(std::string("Gui/Prorotype/Icons/") + icon, 64, 64);
        WriteTexture(GuiButtonIndicator::BackplateTextureLocation, 64, 64);
        WriteTexture(GuiButtonIndicator::PulseTextureLocation, 128, 128);
        // The ring's opacity is the phase itself and the badge swells by half at the end, so a test
        // reads the curves straight from the phase.
        WriteCurve(GuiButtonIndicator::PulseTransparencyLocation, "[[0, 0, 1, 1], [1, 1, 1, 1]]");
        WriteCurve(GuiButtonIndicator::BackplateScaleLocation, "[[0, 1, 0.5, 0.5], [1, 1.5, 0.5, 0.5]]");
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    }

    void WriteCurve(const std::string& iPath, const std::string& iKeys) {
        WriteText(iPath + ".json", R"({"kind": "Template", "root": {"components": [{"type": "CurveConfig", "fields": {"curve": {"keys": )" +
                                       iKeys + "}}}]}}");
    }
    static PlayerProfile& Profile() { return *ProfileManager::profile(); }
    static void PressBackKey() { GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true; }
};

}  // namespace grim::test
