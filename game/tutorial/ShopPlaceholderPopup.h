// A plain message popup with a header, a close button and an OK button, kept for tutorial steps
// that have no screen of their own yet; nothing in the game opens it. Both buttons close it.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/TextMesh.h"
#include "engine/core/Ref.h"
#include "game/framework/gui/GuiPopup.h"

namespace grim {

class Camera;
class GuiButton;

class ShopPlaceholderPopup : public GuiPopup {
public:
    static constexpr const char* OkButtonTextureLocation = "Gui/Prorotype/Buttons/Button_SmallGreen_Inactive";
    static constexpr const char* HeaderFontLocation = "Gui/Font/GOTHICB HiRes";

    // iText is shown as passed.
    ShopPlaceholderPopup(Ref<Camera> iGuiCamera, std::string iText);
    ~ShopPlaceholderPopup() override;

    std::string popupName() const override { return "Shop Placeholder"; }
    // A frame across the view, 0.45 of its height, with the header at its top, the OK button on its
    // lower edge and the close button in its upper right corner.
    void UpdateGuiPositions() override;

    GuiButton* okButton() const { return mOkButton.get(); }
    const Ref<TextMesh>& headerText() const { return mHeaderText; }
    const Ref<TextMesh>& messageText() const { return mMessageText; }
    const Ref<TextMesh>& buttonText() const { return mButtonText; }

protected:
    void Build() override;

private:
    std::string mText;
    std::unique_ptr<GuiButton> mOkButton;
    Ref<TextMesh> mHeaderText;
    Ref<TextMesh> mMessageText;
    Ref<TextMesh> mButtonText;
};

}  // namespace grim
