// The backplates of the complex button: each member names the picture
// "Gui/Prorotype/Buttons/Button_New_" + the member's name (GuiComplexButton::GetTextureLocation).
#pragma once

namespace grim {

enum class ButtonTexture {
    Green = 0,
    GreenWide = 1,
    GreenExtraWide = 2,
    GreenExtraSuperWide = 3,
    Blue = 4,
    BlueExtraWide = 5,
    DarkBlueExtraWide = 6,
    OrangeWide = 7,
    OrangeExtraWide = 8,
    OrangeSuperWide = 9,
    OrangeExtraSuperWide = 10,
    Pink = 11,
};

}  // namespace grim
