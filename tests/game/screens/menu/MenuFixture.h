// What the menu tests share: the widget fixture's engine, context and asset root with the pictures
// and curves of the resource bar and the buttons' badge, the main window's pictures with the bottom
// panel's and the badge's, the glow rays, a phone-shaped screen and a new active profile, so the
// window switcher builds every window without a missing asset.
#pragma once

#include <string>

#include "engine/render/Screen.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/GuiButtonIndicator.h"
#include "game/screens/menu/MainWindow.h"
#include "game/screens/menu/MenuBottomControlPanel.h"
#include "game/screens/menu/MenuMaxScoreIndicator.h"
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
        for (const char* button : {MainWindow::OptionsButtonTextureLocation, MainWindow::StatsButtonTextureLocation,
                                   MainWindow::ShopButtonTextureLocation, MainWindow::EventButtonTextureLocation,
                                   MainWindow::DebugChallengesButtonTextureLocation, MainWindow::DebugNetworkButtonTextureLocation,
                                   MainWindow::ShopIndicatorTextureLocation, MenuMaxScoreIndicator::LeaderboardButtonTextureLocation,
                                   MenuBottomControlPanel::AvatarButtonTextureLocation, MenuBottomControlPanel::MonsterButtonTextureLocation}) {
            WriteTexture(button, 64, 64);
        }
        WriteTexture(MenuBottomControlPanel::StartSessionButtonTextureLocation, 144, 128);
        WriteTexture(MenuMaxScoreIndicator::BackplateTextureLocation, 256, 64);
        for (const char* glow : {MenuBottomControlPanel::StartGlowRaysLocation, MenuBottomControlPanel::CharacterGlowRaysLocation,
                                 MainWindow::EventButtonGlowLocation}) {
            WriteGlowTemplate(glow);
        }
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    }

    // A glow: a plane with the alpha material, turned to face the GUI camera.
    void WriteGlowTemplate(const std::string& iPath) {
        WriteText(iPath + ".json", R"({"kind": "Template", "root": {"rotation": [90, 180, 0], "scale": [0.5, 1, 0.5], "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": "Various/Varius Mesh/Plane Mesh Mesh"}},
            {"type": "MeshRenderer", "fields": {"sharedMaterial": "Materials/Gui/Alpha Gui Material"}}]}})");
    }

    void WriteCurve(const std::string& iPath, const std::string& iKeys) {
        WriteText(iPath + ".json", R"({"kind": "Template", "root": {"components": [{"type": "CurveConfig", "fields": {"curve": {"keys": )" +
                                       iKeys + "}}}]}}");
    }
    static PlayerProfile& Profile() { return *ProfileManager::profile(); }
    static void PressBackKey() { GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true; }
};

}  // namespace grim::test
